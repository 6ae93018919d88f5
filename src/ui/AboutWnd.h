// SPDX-License-Identifier: MIT
#pragma once

// The About box: the program's title and icon, its version as the executable
// carries it, the release date, the author, and two links, the author's
// e-mail address and the web site.

#include <QDialog>

#include <memory>

class QLabel;

namespace Ui {
class TfrmAbout;
}

namespace tarvel {

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // Builds the box hidden and sets all its texts, once: the version is read
    // here. `owner` is the main window; every showing is modal and centred
    // over it.
    explicit TfrmAbout(QWidget* owner);
    ~TfrmAbout() override;

    // One of the box's two links; opens it, as a click or Enter does (a
    // reader's default action comes here too).
    bool IsLink(const QLabel* label) const;
    void OpenLink(QLabel* link);

protected:
    // The two links have no signals of their own: pointer enter, leave and
    // click reach their handlers through this filter.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetTexts();
    void FitTexts();

    void btnOkClick();
    // Shared by both links; each acts on the label under the pointer only.
    void lblEmailLinkMouseEnter(QLabel* sender);
    void lblEmailLinkMouseLeave(QLabel* sender);
    void lblEmailLinkClick();
    void lblUrlLinkClick();

    std::unique_ptr<Ui::TfrmAbout> ui;
};

}  // namespace tarvel
