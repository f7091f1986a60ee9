/*
 * A boxed panel in the tooltip palette over the table shows a card count above the words "in this
 * pile". It stays hidden until showAt places it near a point.
 */
#include "shell/PileSizeTip.h"

#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

namespace kst {

PileSizeTip::PileSizeTip(QWidget* table) : QFrame(table)
{
    setObjectName(QStringLiteral("pilesSizePanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setPalette(QToolTip::palette());
    resize(55, 30);
    auto* tipLayout = new QVBoxLayout(this);
    tipLayout->setContentsMargins(2, 1, 2, 1);
    tipLayout->setSpacing(0);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("pilesSizeLabel"));
    m_count->setAlignment(Qt::AlignCenter);
    auto* inThisPile = new QLabel(QStringLiteral("in this pile"), this);
    inThisPile->setObjectName(QStringLiteral("cardsInPileLabel"));
    inThisPile->setAlignment(Qt::AlignCenter);
    tipLayout->addWidget(m_count);
    tipLayout->addWidget(inThisPile);
    hide();
}

void PileSizeTip::showAt(QPoint at, int count)
{
    // Only a count of 1 takes the singular, so 0 reads "0 cards".
    m_count->setText(QString::number(count) + (count == 1 ? QStringLiteral(" card") : QStringLiteral(" cards")));
    const QWidget* table = parentWidget();
    int left = at.x(), top = at.y() - height() + 57;
    // Within 57 pixels of the table's right or bottom edge, the panel flips to the left of or
    // above the point, 2 pixels clear of it.
    if (left + width() > table->width() - 57)
        left = at.x() - width() - 2;
    if (top + height() > table->height() - 57)
        top = at.y() - height() - 2;
    move(left, top);
    show();
    raise();
}

} // namespace kst
