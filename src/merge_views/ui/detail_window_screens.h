// The screens a detail window hands the take routine: everything goes on to the screens of the
// window that opened it (the main window's, or headless ones), except what the detail window
// answers itself: its own "Conflicts:" label, the argument list it shows, and the notice that a
// take was made, after which the window recomputes its texts.
#pragma once

#include "merge/manual_resolution.h"

#include <QLabel>
#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

namespace merge_views::ui {

using records::TSection;

class DetailWindowScreens : public merge::ResolutionScreens
{
public:
    DetailWindowScreens();
    ~DetailWindowScreens() override;

    // The screens the rest goes to; null: recording screens of its own.
    void setInner(merge::ResolutionScreens *aInner) { m_inner = aInner; }
    merge::ResolutionScreens &inner() const;
    // A label of the detail window, found by its object name.
    void addLabel(QLabel *aLabel);
    // Where the takes find the argument list shown: its owning section and line, asked of the
    // window that shows it at each take.
    void setArgumentList(std::function<TSection()> aSection, std::function<int()> aLine);
    // Called when the take routine repaints a section after a take.
    void setTakeNotice(std::function<void(TSection)> aNotice) { m_notice = std::move(aNotice); }

    bool hasLabel(const QString &aName) const override;
    void setLabel(const QString &aName, bool aShown, const QString &aCaption) override;
    void setConflictCounter(int aConflicts) override;
    TSection activeSection() const override;
    int selectedTaskRow() const override;
    bool hasResultTree(TSection aSection) const override;
    int selectedResultLine(TSection aSection) const override;
    void selectResultLine(TSection aSection, int aLine) override;
    TSection argumentSection() const override;
    int argumentOperIdx() const override;
    void resetRelationshipsFrame() override;
    void repaintSectionTrees(TSection aSection) override;
    void clickResultTree(TSection aSection) override;
    void refreshTaskStructureTree() override;
    void showMessage(const QString &aText) override;

private:
    merge::ResolutionScreens *m_inner = nullptr;
    std::unique_ptr<merge::HeadlessResolutionScreens> m_own;
    QMap<QString, QPointer<QLabel>> m_labels;
    std::function<TSection()> m_argumentSection;
    std::function<int()> m_argumentLine;
    std::function<void(TSection)> m_notice;
};

} // namespace merge_views::ui
