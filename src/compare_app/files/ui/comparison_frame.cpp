/*
 * Builds the two-sided comparison panel in code and runs comparisons from it. A name reaches a
 * comparison by Enter in a box or by the browse picture; both lead to CompareIfFilesExist, which
 * goes on to RunComparison once both files exist. RunComparison makes a comparer for the current
 * kind, lets it read both files, links it to the grids and then brings the host's actions up to
 * date. Initialize should come first, since it sets the kind and the prompt text; that text also
 * serves as the mark of an empty box. The comparer held in fComparer is what later actions work
 * on, and it must be released before the grids it draws into.
 */
#include "compare_app/files/ui/comparison_frame.h"

#include "compare_app/files/ui/file_grids.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "platform/ui/virtual_tree.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace compare_app::files::ui {

using foundation::TranslatePhrase;

namespace {

// Fixed heights in pixels; the file grids have none and take whatever height is left. The last
// value is the horizontal step of the detail strip.
constexpr int kFileBarHeight = 30;
constexpr int kFileInfoHeight = 21;
constexpr int kSummaryHeight = 144;
constexpr int kLineDetailsHeight = 56;
constexpr int kLineDetailsScrollStep = 94;

QString phrase(const char *aText)
{
    return TranslatePhrase(QString::fromUtf8(aText));
}

QFont segoe(int aPoints)
{
    return QFont(QStringLiteral("Segoe UI"), aPoints);
}

// The size with the locale's thousands separators and " bytes".
QString fileSizeText(qint64 aSize)
{
    QLocale locale;
    // The plain C locale leaves group separators out by default, so the option is cleared on this
    // local copy. With an English locale 1234567 becomes "1,234,567 bytes".
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(aSize) + QStringLiteral(" bytes");
}

// A folder does not count as a file, and a relative name is looked up from the current directory.
// An empty name is turned down before the file system is asked.
bool isExistingFile(const QString &aName)
{
    return !aName.isEmpty() && QFileInfo(aName).isFile();
}

} // namespace

// The order of construction matters: the splitter is the parent of both sides, and the grids
// object takes the trees and labels that the sides and the detail strip create. Event filters and
// connections come last, when the controls they use exist.
TframeCustomFileComparison::TframeCustomFileComparison(QWidget *aParent)
    : QFrame(aParent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    outer->addWidget(pnlMain);

    auto *main = new QVBoxLayout(pnlMain);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    Splitter1 = new QSplitter(Qt::Horizontal, pnlMain);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setHandleWidth(3);
    pnlLeft = buildSide(0);
    pnlRight = buildSide(1);
    Splitter1->addWidget(pnlLeft);
    Splitter1->addWidget(pnlRight);
    main->addWidget(Splitter1, 1);

    pnlLineDetails = new QFrame(pnlMain);
    pnlLineDetails->setObjectName(QStringLiteral("pnlLineDetails"));
    static_cast<QFrame *>(pnlLineDetails)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlLineDetails->setFixedHeight(kLineDetailsHeight);
    auto *details = new QVBoxLayout(pnlLineDetails);
    details->setContentsMargins(1, 1, 1, 1);
    scboxLineDetails = new QScrollArea(pnlLineDetails);
    scboxLineDetails->setObjectName(QStringLiteral("scboxLineDetails"));
    scboxLineDetails->setFrameShape(QFrame::NoFrame);
    // The strip has a fixed height and holds two single lines, so it scrolls sideways only.
    scboxLineDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scboxLineDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scboxLineDetails->horizontalScrollBar()->setSingleStep(kLineDetailsScrollStep);
    scboxLineDetails->horizontalScrollBar()->setTracking(true);
    auto *lines = new QWidget;
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(0);
    // Makes one of the two detail labels. Plain text keeps characters such as "<" in a file's line
    // from being read as markup, and without word wrap a long line widens the label, which the
    // scroll area then scrolls.
    const auto detailBox = [&](const char *aName) {
        auto *box = new QLabel(lines);
        box->setObjectName(QString::fromLatin1(aName));
        box->setFont(segoe(8));
        box->setTextFormat(Qt::PlainText);
        box->setWordWrap(false);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse);
        box->setMargin(0);
        box->setIndent(0);
        return box;
    };
    reLine1 = detailBox("reLine1");
    pnlVisualDetailsLineDivider = new QFrame(lines);
    pnlVisualDetailsLineDivider->setObjectName(QStringLiteral("pnlVisualDetailsLineDivider"));
    pnlVisualDetailsLineDivider->setFixedHeight(1);
    pnlVisualDetailsLineDivider->setAutoFillBackground(true);
    QPalette silver = pnlVisualDetailsLineDivider->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    pnlVisualDetailsLineDivider->setPalette(silver);
    reLine2 = detailBox("reLine2");
    linesLayout->addWidget(reLine1, 0, Qt::AlignLeft);
    linesLayout->addWidget(pnlVisualDetailsLineDivider, 0, Qt::AlignLeft);
    linesLayout->addWidget(reLine2, 0, Qt::AlignLeft);
    linesLayout->addStretch();
    // The scroll area takes ownership of the parentless widget here, after its layout is filled.
    // Being resizable, the widget fills the strip when the lines are short and keeps its minimum
    // width, with a scroll bar, when they are long.
    scboxLineDetails->setWidget(lines);
    scboxLineDetails->setWidgetResizable(true);
    details->addWidget(scboxLineDetails);
    main->addWidget(pnlLineDetails);

    fGrids = new TFileComparisonGrids(vstFile1, vstFile2, vstSummary1, vstSummary2, reLine1,
                                      reLine2, pnlVisualDetailsLineDivider, this);

    // The main panel is watched for resizing and the boxes for the Enter keys; eventFilter tells
    // them apart by the watched object.
    pnlMain->installEventFilter(this);
    for (QLineEdit *box : { edtFilename1, edtFilename2 })
        box->installEventFilter(this);
    // Entering or leaving either box: the application knows the new focus by then, which the
    // boxes' own focus events cannot promise.
    fFocusConnection
        = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *aOld, QWidget *aNow) {
              if (aOld == edtFilename1 || aOld == edtFilename2 || aNow == edtFilename1
                  || aNow == edtFilename2)
                  edtFilename1Enter();
          });
    connect(picSelectFile1, &QToolButton::clicked, this, [this] { picSelectFile11Click(0); });
    connect(picSelectFile2, &QToolButton::clicked, this, [this] { picSelectFile11Click(1); });

    // Only a default: the member is public, so a host or a test can put in its own chooser and no
    // dialog opens.
    BrowseForFile = [this](const QString &aFilter, const QString &aStartFolder) {
        return QFileDialog::getOpenFileName(this, QString(), aStartFolder, aFilter);
    };
}

// The application object outlives the frame, and destroying the child boxes can still move the
// focus. The connection is therefore cut while this class's members exist, not left to the base
// class destructor, which runs after they are gone.
TframeCustomFileComparison::~TframeCustomFileComparison()
{
    // The boxes go away with the frame and must not be told about it.
    disconnect(fFocusConnection);
    // The comparison's link draws into the grids: it goes first.
    fComparer.reset();
}

// Builds one half, 0 for left and 1 for right, and stores its five controls in the members of that
// side; their object names end in 1 or 2. Splitter1 must exist already, and the caller adds the
// returned panel to it.
QWidget *TframeCustomFileComparison::buildSide(int aSide)
{
    const QString n = QString::number(aSide + 1);
    auto *side = new QWidget(Splitter1);
    side->setObjectName(aSide == 0 ? QStringLiteral("pnlLeft") : QStringLiteral("pnlRight"));
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(side);
    bar->setFixedHeight(kFileBarHeight);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    barLayout->setSpacing(4);
    auto *boxFrame = new QFrame(bar);
    boxFrame->setStyleSheet(
        QStringLiteral("QFrame { border: 1px solid #7F9DB9; background: white; }"
                       " QLineEdit { border: none; }"));
    auto *boxLayout = new QHBoxLayout(boxFrame);
    boxLayout->setContentsMargins(1, 1, 1, 1);
    auto *box = new QLineEdit(boxFrame);
    box->setObjectName(QStringLiteral("edtFilename") + n);
    box->setFrame(false);
    box->setFont(segoe(9));
    boxLayout->addWidget(box);
    auto *picture = new QToolButton(bar);
    picture->setObjectName(QStringLiteral("picSelectFile") + n);
    picture->setFixedSize(16, 17);
    picture->setAutoRaise(true);
    picture->setCursor(Qt::PointingHandCursor);
    picture->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    barLayout->addWidget(boxFrame, 1);
    barLayout->addWidget(picture);
    layout->addWidget(bar);

    auto *info = new QLabel(side);
    info->setObjectName(QStringLiteral("lblFileInfo") + n);
    info->setFixedHeight(kFileInfoHeight);
    info->setFont(segoe(8));
    info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette grey = info->palette();
    grey.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    info->setPalette(grey);
    layout->addWidget(info);

    auto *summary = new platform::VirtualTree(side);
    summary->setObjectName(QStringLiteral("vstSummary") + n);
    summary->setFixedHeight(kSummaryHeight);
    layout->addWidget(summary);
    auto *file = new platform::VirtualTree(side);
    file->setObjectName(QStringLiteral("vstFile") + n);
    // The stretch of 1 gives this grid all the height that the fixed rows above it leave.
    layout->addWidget(file, 1);

    if (aSide == 0) {
        edtFilename1 = box;
        picSelectFile1 = picture;
        lblFileInfo1 = info;
        vstSummary1 = summary;
        vstFile1 = file;
    } else {
        edtFilename2 = box;
        picSelectFile2 = picture;
        lblFileInfo2 = info;
        vstSummary2 = summary;
        vstFile2 = file;
    }
    return side;
}

// Choosing the prompt comes before ResetView, which writes it into both boxes and so replaces any
// names entered there.
void TframeCustomFileComparison::Initialize(TFileComparerType aFileComparerType)
{
    fComparerType = aFileComparerType;
    switch (aFileComparerType) {
    case fcINIFile:
        fDefaultEditText = phrase("Enter Magic INI filename here");
        break;
    case fcColorfile:
        fDefaultEditText = phrase("Enter Magic Colors filename here");
        break;
    case fcFontFile:
        fDefaultEditText = phrase("Enter Magic Fonts filename here");
        break;
    }
    ResetView();
}

// Hides the result controls and puts the boxes back to the prompt. While no prompt has been chosen
// the boxes keep their text.
void TframeCustomFileComparison::ResetView()
{
    fGrids->ClearLineDetails();
    ShowComparisonControls(false);
    lblFileInfo1->clear();
    lblFileInfo2->clear();
    for (QLineEdit *box : { edtFilename1, edtFilename2 }) {
        if (!fDefaultEditText.isEmpty())
            box->setText(fDefaultEditText);
    }
    // Needed after the texts are set: it greys the prompt, and clears it again in a box that has
    // the focus.
    UpdateEditPrompt();
    vstFile1->setFont(segoe(9));
    vstFile2->setFont(segoe(9));
}

// Covers the controls that show a result. The file-name boxes and information lines are left out,
// so another pair can be entered after a failure.
void TframeCustomFileComparison::ShowComparisonControls(bool aShow)
{
    for (QWidget *control :
         { pnlLineDetails, static_cast<QWidget *>(vstSummary1), static_cast<QWidget *>(vstSummary2),
           static_cast<QWidget *>(vstFile1), static_cast<QWidget *>(vstFile2) })
        control->setVisible(aShow);
}

// The slot is the action's enum value, and a later call for the same value replaces the earlier
// pointer. The frame does not own the action, so it must stay alive while the frame may update it.
// Its state is first set by the next UpdateParentActions.
void TframeCustomFileComparison::AssignAction(QAction *aParentAction, TAction aAction)
{
    fParentActions[aAction] = aParentAction;
}

// Keeps the prompt out of a box being edited and puts it back into one left empty. Both boxes are
// handled on every call, because moving from one to the other changes both: the box left empty
// regains its prompt while the one entered loses it. The prompt is recognised by its text alone.
void TframeCustomFileComparison::UpdateEditPrompt()
{
    for (QLineEdit *box : { edtFilename1, edtFilename2 }) {
        const bool focused = box->hasFocus();
        if (focused && box->text() == fDefaultEditText)
            box->clear();
        else if (!focused && box->text().isEmpty())
            box->setText(fDefaultEditText);
        // Worked out after the text may have changed, so a box that has just got its prompt back
        // is already drawn grey in this pass.
        const bool prompt = !focused && box->text() == fDefaultEditText;
        QPalette colours = box->palette();
        colours.setColor(QPalette::Text,
                         prompt ? palette().color(QPalette::Disabled, QPalette::Text)
                                : QColor(Qt::black));
        box->setPalette(colours);
    }
}

// Serves both boxes, on entering and on leaving; UpdateEditPrompt reads the focus itself, so no
// side is passed.
void TframeCustomFileComparison::edtFilename1Enter()
{
    UpdateEditPrompt();
}

// Character 13 is the carriage return, which eventFilter passes for either Enter key. The result
// becomes the filter's answer, so true keeps the key from reaching the box.
bool TframeCustomFileComparison::edtFilename1KeyPress(QChar aKey)
{
    if (aKey != QChar(13))
        return false;
    CompareIfFilesExist();
    return true;
}

void TframeCustomFileComparison::pnlMainResize()
{
    // The left half keeps exactly half the width, whichever way the frame was resized.
    const int width = Splitter1->width();
    // A panel and splitter 1001 wide with a handle of 3 give 500 on the left and 498 on the right.
    // The lower bound of 0 keeps a very narrow frame from asking for a negative size. A split the
    // user dragged lasts until the next resize.
    const int left = pnlMain->width() / 2;
    Splitter1->setSizes({ left, std::max(0, width - left - Splitter1->handleWidth()) });
}

// Resizing is only observed and still reaches the panel, while an Enter key in a box is consumed.
// Everything else goes to the base class.
bool TframeCustomFileComparison::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == pnlMain && aEvent->type() == QEvent::Resize) {
        const bool handled = QFrame::eventFilter(aWatched, aEvent);
        pnlMainResize();
        return handled;
    }
    if (aWatched == edtFilename1 || aWatched == edtFilename2) {
        if (aEvent->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(aEvent);
            // Qt reports the main Enter key and the keypad one as different keys; both start the
            // comparison.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return edtFilename1KeyPress(QChar(13));
        }
    }
    return QFrame::eventFilter(aWatched, aEvent);
}

// Entries are separated by ";;". Untranslated, the INI kind gives "Magic INI file (*.ini);;All
// files (*.*)"; the other two kinds have one entry that accepts any name.
QString TframeCustomFileComparison::BrowseFilter() const
{
    switch (fComparerType) {
    case fcINIFile:
        return phrase("Magic INI file") + QStringLiteral(" (*.ini);;") + phrase("All files")
            + QStringLiteral(" (*.*)");
    case fcColorfile:
        return phrase("Magic Colors file") + QStringLiteral(" (*.*)");
    case fcFontFile:
        return phrase("Magic Fonts file") + QStringLiteral(" (*.*)");
    }
    return QString();
}

// Starts browsing in the folder of the file named on the same side, so "C:/cfg/a.ini" opens
// "C:/cfg". A box showing its prompt counts as empty and gives no start folder. After a cancelled
// choice the text stays as it was, and the pair is compared if both files exist.
void TframeCustomFileComparison::picSelectFile11Click(int aSide)
{
    QLineEdit *box = aSide == 0 ? edtFilename1 : edtFilename2;
    const QString current = box->text() == fDefaultEditText ? QString() : box->text().trimmed();
    const QString start = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = BrowseForFile ? BrowseForFile(BrowseFilter(), start) : QString();
    if (!chosen.isEmpty())
        box->setText(chosen);
    UpdateEditPrompt();
    CompareIfFilesExist();
}

// While either name is not an existing file, the previous result and information lines stay as
// they are. Otherwise the information is refreshed first, and the outcome of the run decides
// whether the result controls are visible.
void TframeCustomFileComparison::CompareIfFilesExist()
{
    if (!isExistingFile(edtFilename1->text()) || !isExistingFile(edtFilename2->text()))
        return;
    UpdateFileInfo();
    ShowComparisonControls(RunComparison());
}

// The date follows the locale's short form, while the time is always hours and minutes on a
// 24-hour clock.
QString TframeCustomFileComparison::GetFileInfoText(const QString &aFileName)
{
    const QFileInfo info(aFileName);
    const QDateTime modified = info.lastModified();
    const QLocale locale;
    return phrase("Last modified") + QStringLiteral(": ")
        + locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + modified.time().toString(QStringLiteral("hh:mm")) + QStringLiteral("     ")
        + phrase("File size") + QStringLiteral(": ") + fileSizeText(info.size());
}

// Existence is tested again for each side, so a file that has just gone away gets an empty line
// instead of meaningless values.
void TframeCustomFileComparison::UpdateFileInfo()
{
    lblFileInfo1->setText(
        isExistingFile(edtFilename1->text()) ? GetFileInfoText(edtFilename1->text()) : QString());
    lblFileInfo2->setText(
        isExistingFile(edtFilename2->text()) ? GetFileInfoText(edtFilename2->text()) : QString());
}

// The kind alone fixes the concrete class. The casts to TINIComparer elsewhere rely on this, and
// hold as long as fComparerType is still the kind the comparer was made for.
std::unique_ptr<TBaseFileComparer> TframeCustomFileComparison::NewComparer() const
{
    switch (fComparerType) {
    case fcINIFile:
        return std::make_unique<TINIComparer>();
    case fcColorfile:
        return std::make_unique<TColorsFileComparer>();
    case fcFontFile:
        return std::make_unique<TFontsFileComparer>();
    }
    return nullptr;
}

// Returns true once a new comparison is linked to the grids, also when the files are equal; false
// means there is no result to show. The caller sets the visibility of the result controls from
// this after it returns.
bool TframeCustomFileComparison::RunComparison()
{
    const QString left = edtFilename1->text();
    const QString right = edtFilename2->text();
    if (!isExistingFile(left) || !isExistingFile(right)) {
        foundation::ShowMessageOrConsole(phrase("Ivalid files."), true);
        return false;
    }
    // Override cursors are stacked, so each way out below has to restore this one exactly once,
    // and does so before a message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The panel is hidden first so that the grids are not painted while the comparison they show
    // is being released. Both outcomes below show it again.
    if (fComparer) {
        pnlMain->hide();
        fComparer.reset();
    }
    fComparer = NewComparer();
    QString error;
    if (!fComparer->Compare(left, right, &error)) {
        // A file that went away or cannot be read: nothing is shown, but the boxes stay there
        // for another try.
        fComparer.reset();
        pnlMain->show();
        QApplication::restoreOverrideCursor();
        foundation::messageService().error(error);
        return false;
    }
    fComparer->AssignPresentationLink(fGrids);
    fComparer->AssignLineDetails();
    fComparer->AssignSummary(fGrids);
    // Kept for the end, so that the message about equal files comes after the panel is back and
    // the normal cursor is restored.
    const bool differences = fComparer->DifferencesOccur();
    UpdateParentActions();
    pnlMain->show();
    // The columns fitted to their content depend on the kind: one for INI and colour files, six
    // for font files.
    switch (fComparerType) {
    case fcINIFile:
        fGrids->AutoFitFileColumns({ 2 });
        break;
    case fcColorfile:
        fGrids->AutoFitFileColumns({ 1 });
        break;
    case fcFontFile:
        fGrids->AutoFitFileColumns({ 1, 2, 3, 4, 5, 6 });
        break;
    }
    QApplication::restoreOverrideCursor();
    if (!differences)
        foundation::ShowMessageOrConsole(phrase("No differences found."), true);
    return true;
}

// Before the first comparison the actions keep whatever state the host gave them. Actions that
// were not assigned are skipped. Setting the checked state does not emit the action's triggered
// signal, so a host that listens to that signal is not called back from here.
void TframeCustomFileComparison::UpdateParentActions()
{
    if (!fComparer)
        return;
    const bool ini = fComparerType == fcINIFile;
    const auto set = [this](TAction aAction, bool aEnabled) {
        if (QAction *action = fParentActions[aAction])
            action->setEnabled(aEnabled);
    };
    const auto check = [this](TAction aAction, bool aChecked) {
        if (QAction *action = fParentActions[aAction])
            action->setChecked(aChecked);
    };
    for (TAction action : { actPrevDiff, actNextDiff, actShowAll, actShowDifferences, actShowSame,
                            actBoldKeys, actSortByKeys })
        set(action, true);
    // Sections and comments are handled for the INI kind only, so these three are disabled for
    // colour and font files.
    for (TAction action : { actPrevSection, actNextSection, actHideComments })
        set(action, ini);
    check(actShowAll, fComparer->IsShowAll());
    check(actShowDifferences, fComparer->IsShowDifferences());
    check(actShowSame, fComparer->IsShowSame());
    check(actBoldKeys, fComparer->PresentationLink().BoldKeys());
    check(actSortByKeys, fComparer->SortedByKeys());
    // The comparer is known to be an INI one here; for the other kinds the check mark is left as
    // it was.
    if (ini)
        check(actHideComments, static_cast<TINIComparer *>(fComparer.get())->IgnoresComments());
}

void TframeCustomFileComparison::ExecuteActionX(TAction aAction)
{
    TBaseFileComparer *comparer = fComparer.get();
    if (!comparer)
        return;
    // Null for colour and font files, which makes the section and comment actions do nothing even
    // if the host forwards them.
    auto *ini = fComparerType == fcINIFile ? static_cast<TINIComparer *>(comparer) : nullptr;
    switch (aAction) {
    case actPrevSection:
        if (ini)
            ini->MoveToPrevSection();
        break;
    case actNextSection:
        if (ini)
            ini->MoveToNextSection();
        break;
    case actPrevDiff:
        comparer->MoveToPrevDifference();
        break;
    case actNextDiff:
        comparer->MoveToNextDifference();
        break;
    case actShowAll:
        comparer->ShowAll();
        break;
    case actShowDifferences:
        comparer->ShowDifferencesOnly();
        break;
    case actShowSame:
        comparer->ShowSame();
        break;
    case actBoldKeys:
        comparer->BoldKeys();
        break;
    case actHideComments:
        if (ini)
            ini->IgnoreComments();
        break;
    case actSortByKeys:
        comparer->SortKeysBySection();
        break;
    }
    // A toggle the user pressed shows the comparison's state, whatever the button did itself.
    UpdateParentActions();
}

} // namespace compare_app::files::ui
