// A row of small widgets that goes on to a new line where the row would not fit: counters and
// captions stay whole and readable in a narrow window, and the row never makes the window wider
// than its widest widget.
#pragma once

#include <QLayout>
#include <QList>

namespace compare_app::views::ui {

class WrappingRowLayout : public QLayout
{
public:
    explicit WrappingRowLayout(QWidget *aParent = nullptr, int aHorizontalSpacing = 6,
                               int aVerticalSpacing = 0);
    ~WrappingRowLayout() override;

    void addItem(QLayoutItem *aItem) override;
    int count() const override;
    QLayoutItem *itemAt(int aIndex) const override;
    QLayoutItem *takeAt(int aIndex) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int aWidth) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &aRect) override;
    // A changed item may change the number of lines: the layout holding this one is told, as
    // it keeps the height it asked for last.
    void invalidate() override;

private:
    // Places the shown items in aRect (only measures when aMove is false); gives the height used.
    int arrange(const QRect &aRect, bool aMove) const;

    QList<QLayoutItem *> m_items;
    int m_horizontal;
    int m_vertical;
};

} // namespace compare_app::views::ui
