// SPDX-License-Identifier: MIT
#include "helpengine/HelpWindow.h"

#include "helpengine/ChmFile.h"
#include "helpengine/HelpBrowser.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace tarvel::help {

namespace {

// Builds the window around one help file and keeps its contents tree, keyword list and page view
// in step. Items of both lists carry a ready page URL under kPageRole, and choosing one hands that
// URL to the page view. The view's sourceChanged comes back to the tree, which marks the matching
// item while Marking is set, so that marking loads nothing in turn. The lists are filled before
// their signals are connected, and the first page is chosen last.
constexpr int kPageRole = Qt::UserRole;
constexpr QSize kFirstSize(900, 640);
constexpr int kSidePanelWidth = 250;

QString Label(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Pages compare without their fragment: a link to a section is still the page.
QUrl WithoutFragment(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}

}  // namespace

THelpWindow::THelpWindow(std::unique_ptr<TChmFile> file, const QString& path)
    : File(std::move(file)), Path(path) {
    // The initialiser list has moved `file` away, so it is null here: the body goes through File.
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(File->Title().isEmpty() ? QFileInfo(path).fileName() : File->Title());
    // The program that opened the help lends it its icon.
    setWindowIcon(QGuiApplication::windowIcon());
    // A help window must not keep the program running once its own windows are gone.
    setAttribute(Qt::WA_QuitOnClose, false);

    // The reader borrows File by bare pointer. File is a member and goes before the child widgets
    // do, so Page must not read an object while it is being destroyed.
    Page = new THelpBrowser([file = File.get()](const QString& object) { return file->Read(object); }, this);
    Page->setObjectName(QStringLiteral("Page"));

    Contents = new QTreeWidget(this);
    Contents->setObjectName(QStringLiteral("Contents"));
    Contents->setHeaderHidden(true);
    FillContents(File->ContentsEntries(), nullptr);
    Contents->expandAll();

    Tabs = new QTabWidget(this);
    // Added first, because ShowContents brings this tab forward by index 0.
    Tabs->addTab(Contents, Label("Содержание"));
    Tabs->addTab(BuildIndexPage(), Label("Указатель"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(Tabs);
    splitter->addWidget(Page);
    // Only the page stretches: the split starts at 250 and 650, and widening the window widens the
    // page.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kSidePanelWidth, kFirstSize.width() - kSidePanelWidth});
    setCentralWidget(splitter);

    QToolBar* tools = addToolBar(Label("Переходы"));
    tools->setObjectName(QStringLiteral("Navigation"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack), Label("Назад"));
    back->setObjectName(QStringLiteral("Back"));
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    QAction* forward = tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), Label("Вперёд"));
    forward->setObjectName(QStringLiteral("Forward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, Page, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, Page, &QTextBrowser::forward);
    connect(Page, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(Page, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    // The first signal covers keyboard and code, the second a click on the item already current,
    // which changes nothing yet must bring its page back after a link led away.
    connect(Contents, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OpenContentsItem(item); });
    connect(Contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OpenContentsItem(item); });
    connect(Page, &QTextBrowser::sourceChanged, this, &THelpWindow::MarkContentsItem);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // At most nine tenths of the free screen: where 600 pixels of height are available, the window
    // is 540 high instead of 640.
    resize(screen != nullptr ? kFirstSize.boundedTo(screen->availableGeometry().size() * 9 / 10)
                             : kFirstSize);
    ShowFirstPage();
}

// Defined here, where TChmFile is complete, as the unique_ptr needs to delete it.
THelpWindow::~THelpWindow() = default;

QWidget* THelpWindow::BuildIndexPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(Label("Введите ключевое слово:"), page);
    Keyword = new QLineEdit(page);
    Keyword->setObjectName(QStringLiteral("Keyword"));
    label->setBuddy(Keyword);
    Keywords = new QListWidget(page);
    Keywords->setObjectName(QStringLiteral("Keywords"));
    auto* show = new QPushButton(Label("Показать"), page);
    layout->addWidget(label);
    layout->addWidget(Keyword);
    layout->addWidget(Keywords, 1);
    layout->addWidget(show, 0, Qt::AlignRight);

    // Needs Keywords, created just above.
    FillIndex(File->IndexEntries(), 0);
    connect(Keyword, &QLineEdit::textEdited, this, &THelpWindow::SelectKeyword);
    connect(Keyword, &QLineEdit::returnPressed, this, &THelpWindow::OpenKeyword);
    connect(Keywords, &QListWidget::itemActivated, this, &THelpWindow::OpenKeyword);
    connect(show, &QPushButton::clicked, this, &THelpWindow::OpenKeyword);
    return page;
}

void THelpWindow::FillContents(const QList<TSitemapEntry>& entries, QTreeWidgetItem* parent) {
    for (const TSitemapEntry& entry : entries) {
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Contents);
        item->setText(0, entry.Name);
        // An entry without a page stays as a heading: its URL is invalid, so choosing it leaves
        // the page alone.
        if (!entry.Local.isEmpty()) {
            item->setData(0, kPageRole, PageUrl(entry.Local));
        }
        FillContents(entry.Children, item);
    }
}

void THelpWindow::FillIndex(const QList<TSitemapEntry>& entries, int depth) {
    // A sub-keyword stands indented under its keyword, as Windows shows it;
    // its text is its own name, never its parents' again.
    const QString indent(qsizetype{2} * depth, QChar(0x2003));
    for (const TSitemapEntry& entry : entries) {
        // Each row has a page, as OpenKeyword expects; a keyword without one gets no row, but its
        // children are still listed, at their own depth.
        if (!entry.Local.isEmpty()) {
            auto* item = new QListWidgetItem(indent + entry.Name, Keywords);
            item->setData(kPageRole, PageUrl(entry.Local));
        }
        FillIndex(entry.Children, depth + 1);
    }
}

void THelpWindow::ShowFirstPage() {
    if (!File->DefaultTopic().isEmpty()) {
        Page->setSource(PageUrl(File->DefaultTopic()));
        return;
    }
    // Making the item current is enough: currentItemChanged, connected by now, loads its page.
    // When no entry has a page, the view stays empty.
    for (QTreeWidgetItemIterator it(Contents); *it != nullptr; ++it) {
        if ((*it)->data(0, kPageRole).isValid()) {
            Contents->setCurrentItem(*it);
            return;
        }
    }
}

void THelpWindow::ShowContents() {
    Tabs->setCurrentIndex(0);
    // show() alone would leave a minimised window minimised.
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void THelpWindow::OpenContentsItem(QTreeWidgetItem* item) {
    // The item is null when the tree loses its current item.
    if (Marking || item == nullptr) {
        return;
    }
    const QUrl page = item->data(0, kPageRole).toUrl();
    // Compared with the fragment, so that entries for two sections of one page each lead to their
    // own; the second signal of a single click stops here.
    if (page.isValid() && page != Page->source()) {
        Page->setSource(page);
    }
}

void THelpWindow::MarkContentsItem(const QUrl& page) {
    // The tree follows the page, whichever way it was reached.
    const QUrl shown = WithoutFragment(page);
    // The first match in tree order wins; a page the tree does not list leaves the mark where it
    // was.
    for (QTreeWidgetItemIterator it(Contents); *it != nullptr; ++it) {
        if (WithoutFragment((*it)->data(0, kPageRole).toUrl()) == shown) {
            // setCurrentItem emits currentItemChanged before it returns. Without the flag, a link
            // to "a.html#s" would mark the entry "a.html", and that entry would then load, losing
            // the section.
            Marking = true;
            Contents->setCurrentItem(*it);
            Marking = false;
            return;
        }
    }
}

void THelpWindow::SelectKeyword(const QString& typed) {
    for (int row = 0; row < Keywords->count(); ++row) {
        // Trimming also drops the indent of sub-keywords. Empty input matches the first row, and
        // input that matches nothing keeps the earlier choice.
        if (Keywords->item(row)->text().trimmed().startsWith(typed.trimmed(), Qt::CaseInsensitive)) {
            Keywords->setCurrentRow(row);
            Keywords->scrollToItem(Keywords->item(row), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void THelpWindow::OpenKeyword() {
    // No row is current until one is typed for or picked, and then there is nothing to open.
    if (const QListWidgetItem* item = Keywords->currentItem()) {
        Page->setSource(item->data(kPageRole).toUrl());
    }
}

}  // namespace tarvel::help
