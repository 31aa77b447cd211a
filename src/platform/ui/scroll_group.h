// Trees that move together: the trees of one section show aligned arrays row for row, so their
// vertical scroll positions and their current rows are kept the same. Scrolling or moving the
// current row (mouse, wheel, arrow keys) in any tree of the group moves all the others, unless
// the group is told not to; paired trees (a pane and its buttons) always move together.
#pragma once

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

namespace platform {

class VirtualTree;

class ScrollGroup : public QObject
{
public:
    explicit ScrollGroup(QObject *aParent = nullptr);

    // A tree joins the group at the group's position (that of the first tree).
    void add(VirtualTree *aTree);
    void remove(VirtualTree *aTree);
    std::vector<VirtualTree *> trees() const;

    // Makes the row current in every tree of the group.
    void setCurrentRow(int aRow);

    // Whether scrolling one tree scrolls the others (on at start). Paired trees scroll together
    // either way: a pane and the column of buttons beside it must not drift apart.
    void setSynchronised(bool aOn) { m_synchronised = aOn; }
    bool synchronised() const { return m_synchronised; }
    // Whether a row made current in one tree is made current in the others (on at start).
    // Paired trees follow each other either way.
    void setMirrorCurrent(bool aOn) { m_mirrorCurrent = aOn; }
    // Both trees must be in the group.
    void pair(VirtualTree *aFirst, VirtualTree *aSecond);

private:
    void followScroll(VirtualTree *aFrom, int aValue);
    void followCurrent(VirtualTree *aFrom, int aRow);

    bool paired(VirtualTree *aFirst, VirtualTree *aSecond) const;

    std::vector<QPointer<VirtualTree>> m_trees;
    std::vector<std::pair<QPointer<VirtualTree>, QPointer<VirtualTree>>> m_pairs;
    bool m_synchronised = true;
    bool m_mirrorCurrent = true;
    // Set while the group moves its trees, so that their own signals are not followed again.
    bool m_moving = false;
};

} // namespace platform
