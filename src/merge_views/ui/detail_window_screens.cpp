/*
 * Forwards the take routine's calls to another screens object, chosen by inner() at each call, and
 * steps in where the detail window has its own answer. Labels given to addLabel() come before the
 * inner ones, the two argument functions replace the inner answers once they are set, and a
 * repaint is forwarded first and then reported through the notice.
 */
#include "merge_views/ui/detail_window_screens.h"

#include <QLabel>

namespace merge_views::ui {

DetailWindowScreens::DetailWindowScreens()
    : m_own(std::make_unique<merge::HeadlessResolutionScreens>())
{ }

DetailWindowScreens::~DetailWindowScreens() = default;

merge::ResolutionScreens &DetailWindowScreens::inner() const
{
    // The object given to setInner() is not owned, so it must live as long as it is set here.
    // Without one, the headless screens made in the constructor answer.
    return m_inner ? *m_inner : *m_own;
}

void DetailWindowScreens::addLabel(QLabel *aLabel)
{
    // The name is read now, so it must be set before the label is added; a second label of the
    // same name takes the place of the first.
    m_labels.insert(aLabel->objectName(), aLabel);
}

void DetailWindowScreens::setArgumentList(std::function<TSection()> aSection,
                                          std::function<int()> aLine)
{
    m_argumentSection = std::move(aSection);
    m_argumentLine = std::move(aLine);
}

bool DetailWindowScreens::hasLabel(const QString &aName) const
{
    const auto own = m_labels.find(aName);
    // The map holds guarded pointers that become null when a label is destroyed; its name then
    // goes to the inner screens again.
    return (own != m_labels.end() && *own) || inner().hasLabel(aName);
}

void DetailWindowScreens::setLabel(const QString &aName, bool aShown, const QString &aCaption)
{
    if (const auto own = m_labels.find(aName); own != m_labels.end() && *own) {
        (*own)->setText(aCaption);
        (*own)->setVisible(aShown);
        // A label of the window's own ends the call here, so the inner screens' label of the same
        // name is left unchanged.
        return;
    }
    inner().setLabel(aName, aShown, aCaption);
}

void DetailWindowScreens::setConflictCounter(int aConflicts)
{
    inner().setConflictCounter(aConflicts);
}

TSection DetailWindowScreens::activeSection() const
{
    return inner().activeSection();
}

int DetailWindowScreens::selectedTaskRow() const
{
    return inner().selectedTaskRow();
}

bool DetailWindowScreens::hasResultTree(TSection aSection) const
{
    return inner().hasResultTree(aSection);
}

int DetailWindowScreens::selectedResultLine(TSection aSection) const
{
    return inner().selectedResultLine(aSection);
}

void DetailWindowScreens::selectResultLine(TSection aSection, int aLine)
{
    inner().selectResultLine(aSection, aLine);
}

TSection DetailWindowScreens::argumentSection() const
{
    // This and argumentOperIdx() fall back separately. Both functions have to be set together, or
    // a section from here would be paired with a line from the inner screens.
    return m_argumentSection ? m_argumentSection() : inner().argumentSection();
}

int DetailWindowScreens::argumentOperIdx() const
{
    return m_argumentLine ? m_argumentLine() : inner().argumentOperIdx();
}

void DetailWindowScreens::resetRelationshipsFrame()
{
    inner().resetRelationshipsFrame();
}

void DetailWindowScreens::repaintSectionTrees(TSection aSection)
{
    inner().repaintSectionTrees(aSection);
    // Comes after the inner repaint, so the window's handler runs once those trees have been told.
    // An empty function would throw when called.
    if (m_notice)
        m_notice(aSection);
}

void DetailWindowScreens::clickResultTree(TSection aSection)
{
    inner().clickResultTree(aSection);
}

void DetailWindowScreens::refreshTaskStructureTree()
{
    inner().refreshTaskStructureTree();
}

void DetailWindowScreens::showMessage(const QString &aText)
{
    inner().showMessage(aText);
}

} // namespace merge_views::ui
