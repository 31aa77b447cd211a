// The About page of both programs: product, version, the platform versions it reads, and the
// maker's web and mail addresses where the build names them. Filled each time it is shown.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace views::ui {

// What differs between the two programs' About pages.
struct TAboutPageOptions
{
    // The product the page names; empty: the build's product name.
    QString ProductName;
    // The platform versions the program reads; unset: the merge rules' versions.
    std::function<QString()> SupportedVersions;
};

class TAboutPage : public QWidget
{
public:
    explicit TAboutPage(QWidget *aParent = nullptr, TAboutPageOptions aOptions = {});

    void FillAboutPage();

    QLabel *lblProductName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCompatibleWith = nullptr;
    QPlainTextEdit *memoCompatibleVersions = nullptr;
    QLabel *lblVisitOurWebsite = nullptr;
    QLabel *lblWebAddress = nullptr;
    QLabel *lblContactUs = nullptr;
    QLabel *lblMailAddress = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    TAboutPageOptions m_options;
};

} // namespace views::ui
