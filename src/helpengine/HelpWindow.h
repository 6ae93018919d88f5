// SPDX-License-Identifier: MIT
#pragma once

// One help window on one help file: the contents tree and the keyword index
// on the left, the page on the right, back and forward above.

#include "helpengine/Sitemap.h"

#include <QMainWindow>

#include <memory>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvel::help {

class TChmFile;
class THelpBrowser;

// No signals of its own, so no Q_OBJECT: the sitemap fuzzer builds it as it is.
class THelpWindow : public QMainWindow {
public:
    // `path` is the file's canonical path, by which the engine finds the
    // window again. Shows the first page; the window stays hidden.
    THelpWindow(std::unique_ptr<TChmFile> file, const QString& path);
    ~THelpWindow() override;

    const QString& FilePath() const { return Path; }

    // Shows the window, or brings it forward, with the contents in front.
    void ShowContents();

private:
    QWidget* BuildIndexPage();
    void FillContents(const QList<TSitemapEntry>& entries, QTreeWidgetItem* parent);
    void FillIndex(const QList<TSitemapEntry>& entries, int depth);
    void ShowFirstPage();
    void OpenContentsItem(QTreeWidgetItem* item);
    void SelectKeyword(const QString& typed);
    void OpenKeyword();
    void MarkContentsItem(const QUrl& page);

    std::unique_ptr<TChmFile> File;
    QString Path;
    QTabWidget* Tabs;
    QTreeWidget* Contents;
    QLineEdit* Keyword;
    QListWidget* Keywords;
    THelpBrowser* Page;
    bool Marking = false;
};

}  // namespace tarvel::help
