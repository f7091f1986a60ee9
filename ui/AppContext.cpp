/*
 * Starts a deal chosen in a dialog. The session first confirms quitting and ends the running game,
 * then the typed number is normalised into GameNumber and playNumber deals it.
 */
#include "ui/AppContext.h"

#include "engine/GameNumber.h"


namespace kst {

DealStart playDeal(AppContext& context, int gameId, const std::string& gameName, const std::string& number)
{
    if (!context.session.confirmQuit())
        return DealStart::Declined;
    if (context.session.endGame())
        return DealStart::Ended;
    context.store.setText(Fld::GameNumber, normalGameNumber(number));
    return context.playNumber && context.playNumber(gameId, gameName) ? DealStart::Started : DealStart::Ended;
}

} // namespace kst
