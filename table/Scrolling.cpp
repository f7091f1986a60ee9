// The scroll bars: down, for a table whose fanned piles grow below the window; across, for a table
// wider than the window.

#include "table/Layout.h"

namespace kst {

ScrollDecision decideScrollBar(const ScrollInputs& in, ScrollBarState bar)
{
    ScrollDecision d;
    d.bar = bar;
    // Only piles that grow downward without end need the bar.
    const FanCode code = in.tableauLayout;
    const bool wanted =
        in.vertScrollBar && (code == FanCode::Down || code == FanCode::GridSlots || code == FanCode::GridSlotsToo);
    const int twoH = 2 * in.cardHeight;
    const bool mustGrow = (!bar.visible && in.clientHeight < in.tableBottom)
        || (bar.visible && in.backBufferHeight - twoH < in.tableBottom);
    if (bar.visible && (!wanted || in.clientHeight >= in.tableBottom)) {
        // The reset re-runs the resize handling, which decides afresh; growing in the same step
        // would show the bar that was just hidden.
        d.action = ScrollDecision::Action::Reset;
        d.bar = {false, 0, 100};
        return d;
    }
    if (mustGrow && wanted) {
        const int extra = twoH + in.tableBottom - in.clientHeight;
        d.action = ScrollDecision::Action::Grow;
        d.bufferGrowth = extra;
        d.bar = {true, bar.position, bar.maximum + extra - 30};
    }
    return d;
}

ScrollSync syncScrollOffset(int oldOffset, int barPosition)
{
    return {barPosition, barPosition - oldOffset};
}

Rect scrollBarRect(int clientWidth, int clientHeight, int barWidth, int toolbarBottom)
{
    const int top = toolbarBottom + 2;
    return {clientWidth - barWidth, top, barWidth, clientHeight - top};
}

Rect acrossBarRect(int clientWidth, int clientHeight, int barHeight, bool barDownShown)
{
    return {0, clientHeight - barHeight, clientWidth - (barDownShown ? barHeight : 0), barHeight};
}

} // namespace kst
