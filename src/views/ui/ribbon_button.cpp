/*
 * Makes the ribbon's tool buttons, whose caption is broken into two lines only while measuring and
 * painting. The button's own text stays on one line, so code that reads it back meets no line
 * break. Measuring and painting both ask wrappedCaption, which keeps the reserved space and the
 * drawn text in step.
 */
#include "views/ui/ribbon_button.h"

#include <QFontMetrics>
#include <QLayout>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace views::ui {

namespace {

// Captions longer than this take two lines.
constexpr int RibbonOneLineCaption = 10;

class RibbonButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

    QSize sizeHint() const override
    {
        QSize size = QToolButton::sizeHint();
        const QString lines = wrappedCaption();
        if (lines.isEmpty())
            return size;
        // The style's margins around the caption stay; its width becomes the longer line's.
        const QFontMetrics metrics = fontMetrics();
        int widest = 0;
        for (const QString &line : lines.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(plain(line)));
        // The style measured the whole caption on one line: with a hint of 110, a caption of 100
        // and a longer line of 60, the width becomes 70.
        size.setWidth(size.width() - metrics.horizontalAdvance(plain(text())) + widest);
        // The style counted one line of caption; under a picture the second line comes on top.
        if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !icon().isNull())
            size.setHeight(size.height() + metrics.lineSpacing());
        // A text-only button got no extra line above, so this minimum makes room for both lines:
        // 36 at a line spacing of 14.
        size.setHeight(std::max(size.height(), 2 * metrics.lineSpacing() + 8));
        return size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Only the style option gets the broken caption, so painting does not change the button.
        if (const QString lines = wrappedCaption(); !lines.isEmpty())
            option.text = lines;
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }

private:
    static QString plain(QString aText) { return aText.remove(QLatin1Char('&')); }

    // The caption broken at the blank nearest its middle; empty for a caption kept on one line.
    QString wrappedCaption() const
    {
        const QString caption = text();
        // Ampersands mark shortcut keys and are not counted in the length.
        if (plain(caption).size() <= RibbonOneLineCaption)
            return {};
        // "Compare all files" has its middle at 8 and blanks at 7 and 11, so it breaks after
        // "Compare". Of two equally near blanks the first stays.
        int best = -1;
        for (int i = 0; i < caption.size(); ++i) {
            if (caption[i] == QLatin1Char(' ')
                && (best < 0
                    || std::abs(i - caption.size() / 2) < std::abs(best - caption.size() / 2)))
                best = i;
        }
        // A long caption without a blank stays on one line.
        if (best < 0)
            return {};
        QString lines = caption;
        lines[best] = QLatin1Char('\n');
        return lines;
    }
};

} // namespace

QToolButton *NewRibbonButton(QWidget *aParent)
{
    auto *b = new RibbonButton(aParent);
    b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return b;
}

QToolButton *RibbonCommandButton(QWidget *aParent, QLayout *aLayout, const QString &aObjectName,
                                 const QString &aCaption, const QString &aHint)
{
    QToolButton *b = NewRibbonButton(aParent);
    b->setObjectName(aObjectName);
    b->setText(aCaption);
    b->setToolTip(aHint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(60, 48);
    // Without a layout the caller has to place the button itself.
    if (aLayout)
        aLayout->addWidget(b);
    return b;
}

} // namespace views::ui
