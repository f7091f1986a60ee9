/*
 * GameSession holds the Game being played, its undo and redo histories, the clock and the settings
 * store, and drives them all from player input. A deal, restart, resume or saved game each ends in
 * newDeal, which refreshes the view and starts the clock. Each move goes through play, then
 * makeMove, which records the state before it, applies it, logs any counter change and plays its
 * sound; the automatic steps that follow run through the Steps adapter. endGame records the result
 * and stops the clock. Saved games and snapshots split each history state into four group lists,
 * and gameFromSaved checks every state before a game is taken.
 */
#include "engine/GameSession.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/AfterMove.h"
#include "engine/AutoMoves.h"
#include "engine/Deal.h"
#include "engine/GameClock.h"
#include "engine/GameNumber.h"
#include "engine/RuleCodes.h"
#include "engine/RuleQuestions.h"
#include "engine/Scoring.h"
#include "engine/Sounds.h"
#include "engine/Stock.h"
#include "storage/Preferences.h"
#include "storage/SavedGame.h"
#include "storage/SectionFile.h"
#include "storage/TextUtils.h"

namespace kst {
namespace {

constexpr int SecondsPerDay = 24 * 3600;
// Deal numbers kept in the Game_Numbers section, under keys made of "Game0" and the two-digit
// padded index 1 to 20.
constexpr int RecentNumbers = 20;
constexpr int WonSoundDelayMs = 200;
constexpr int AutoplayAfterDealMs = 800;

// Wraps any second count, negative ones too, into one day and splits it into hour, minute and
// second; for example -10 becomes 86390, which reads 23:59:50.
DateTime timeOfDay(long seconds)
{
    seconds = ((seconds % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    DateTime t;
    t.hour = int(seconds / 3600);
    t.minute = int(seconds / 60 % 60);
    t.second = int(seconds % 60);
    return t;
}

// The states of a saved game's history; a log that does not match them reads as no events.
UndoHistory historyOf(const SavedGameFile& f)
{
    UndoHistory history;
    constexpr std::size_t stock = PileGroups::StockEntries, foundations = PileGroups::FoundationEntries,
                          tableau = PileGroups::TableauEntries, reserves = PileGroups::ReserveEntries;
    // The number of states comes from the stock list alone; state s takes the s-th block of each
    // list and joins the blocks in stock, foundation, tableau, reserve order, the order in which
    // savedFile splits them.
    const std::size_t states = f.stock.size() / stock;
    for (std::size_t s = 0; s < states; ++s) {
        TableImage image;
        auto line = image.begin();
        line = std::copy_n(f.stock.begin() + std::ptrdiff_t(s * stock), stock, line);
        line = std::copy_n(f.foundations.begin() + std::ptrdiff_t(s * foundations), foundations, line);
        line = std::copy_n(f.tableau.begin() + std::ptrdiff_t(s * tableau), tableau, line);
        std::copy_n(f.reserves.begin() + std::ptrdiff_t(s * reserves), reserves, line);
        history.states.push_back(std::move(image));
    }
    // Each state then has an event entry, so stepState can always read the newest log entry.
    if (!UndoHistory::parseLog(f.log, history.log) || history.log.size() != states)
        history.log.assign(states, std::string());
    // A restored step is never marked automatic, so each undo of a loaded history goes back one
    // state.
    history.automatic.assign(states, false);
    return history;
}

} // namespace

GameSession::GameSession(SessionStore& store, const GameCatalogue& catalogue, SessionPorts ports, ProfileFile* config)
    : m_store(store), m_catalogue(catalogue), m_ports(ports), m_config(config)
{
}

void GameSession::sound(SoundEvent event)
{
    playSound(m_store, m_ports.sound, event);
}

// ---- starting and leaving games ------------------------------------------------------------------

bool GameSession::confirmQuit(std::string_view text)
{
    // A forbidden quit refuses the request even when no game is running.
    if (m_quitForbidden)
        return false;
    // No question is asked when the switch is off, no game is running or the game is already won.
    if (!isOn(m_store, Switch::ConfirmQuitGame) || !m_inProgress || m_game.won)
        return true;
    return m_ports.messages.confirmOkCancel(text.empty() ? "Quit this game?" : text);
}

bool GameSession::startGame(int gameId, const std::string& gameName, const std::string& player, int numberMode,
                            bool remember)
{
    // The game counts as changed when its id differs from the stored one or no game is loaded; the
    // same game and player with a game running leaves everything as it is.
    const int current = currentGameId(m_store);
    const bool gameChanged = gameId != current || !hasGame();
    const bool playerChanged = player != m_store.text(Fld::UserDefault);
    if (!gameChanged && !playerChanged && m_inProgress)
        return false;
    if (!confirmQuit())
        return false;
    m_view->busy(true);
    // endGame returns true only for a game the player won; the new deal is then skipped and false
    // is returned.
    if (endGame()) {
        m_view->busy(false);
        return false; // the game-won dialog leads on
    }
    if (gameChanged || playerChanged)
        m_store.resetSessionCounters();
    if (playerChanged) {
        m_store.setText(Fld::UserDefault, player);
        if (m_config)
            m_config->writeText("Preference", "UserDefault", player);
    }
    m_store.setText(Fld::GameId, zeroPadded(gameId, 4));
    m_store.setText(Fld::Game_name, gameName);
    // Only a changed game drops the old value, so newDeal loads rules from the catalogue when the
    // deck size reads 0; the same game keeps its loaded rules.
    if (gameChanged) {
        m_game = Game{};
        m_game.gameId = gameId;
    }
    const bool dealt = newDeal(true, true, numberMode, false);
    // The game goes into the preferences only when the deal worked and the caller asked for it.
    if (dealt && remember && m_config) {
        m_config->writeNumber("Preference", "Game", gameId);
        m_config->writeText("Preference", "Game_name", gameName);
    }
    m_view->busy(false);
    return dealt;
}

bool GameSession::newDeal(bool newTable, bool animate, int numberMode, bool keepLook)
{
    if (!hasGame())
        return false;
    m_view->busy(true);
    // A fresh deal allows one undo and one redo again under the one-step policy.
    m_undoUsed = m_redoUsed = false;
    // A new table starts its counters with the deal; one that goes on (restart, a saved game)
    // brings its own.
    if (newTable) {
        clearHistories();
        // A deck size of 0 marks rules not yet loaded; a failed load closes the game so nothing
        // runs on partial rules.
        if (m_game.rules[Rule::DeckSize] == 0) {
            const CatalogueResult loaded = m_catalogue.loadRules(m_game.gameId, m_game.rules);
            if (!loaded.ok) {
                m_view->busy(false);
                m_ports.messages.error(loaded.message, "Error");
                closeGame();
                return false;
            }
            m_view->rulesLoaded();
        }
        // A random number is drawn in RandomNumber mode or when no number is stored;
        // m_dealNumbers, when set, supplies the number in place of the random generator.
        if (numberMode == RandomNumber || m_store.text(Fld::GameNumber).empty())
            m_store.setText(Fld::GameNumber,
                               m_dealNumbers ? m_dealNumbers(m_game) : newRandomGameNumber(m_ports.random));
        m_game.number = normalGameNumber(m_store.text(Fld::GameNumber));
        const DealResult dealt = dealGame(m_game, m_ports.random);
        if (!dealt.ok) {
            m_view->busy(false);
            m_ports.messages.error(dealt.message, "Error");
            closeGame();
            return false;
        }
        // A table dealt anew starts its frozen time at zero, so a clock that is not running reads
        // 0.
        m_frozenSeconds = 0;
    }
    recordNumber();
    m_inProgress = true;
    m_game.won = false;
    m_scoreBeforeProgram.reset(); // dealt, restarted or resumed: the player's game again
    afterScore();
    m_view->dealt(animate && isOn(m_store, Switch::DealAnimation), keepLook);
    // endGame stops the clock, so a deal after an ended game starts it again from now; a clock
    // still running keeps its start.
    if (!m_timerRunning)
        startClock();
    m_view->clockChanged(elapsedSeconds());
    m_view->stateChanged();
    m_view->busy(false);
    // The short wait lets the dealt table show before automatic play moves cards.
    if (autoplayOn()) {
        m_view->wait(AutoplayAfterDealMs);
        autoplay();
    }
    return true;
}

bool GameSession::restart()
{
    if (!hasGame())
        return false;
    // The game left behind is recorded before its table is reset.
    endGame();
    // The table before the first move; a game with no move recorded stays as it is.
    if (!m_history.empty())
        restoreImage(m_game, m_history.states.front());
    clearHistories();
    // The counters go back to their values at the deal: DealCounter 1 and SpecialCounter 0, with
    // no moves made.
    m_game.counters.DealCounter = 1;
    m_game.counters.SpecialCounter = 0;
    m_game.movesMade = 0;
    m_frozenSeconds = 0;
    // The score is recomputed from the restored table.
    recomputeScore(m_game);
    m_game.won = false;
    sound(SoundEvent::Restart);
    // No new table and the number kept: newDeal keeps the restored cards and the look of the
    // table.
    return newDeal(false, false, KeepNumber, true);
}

bool GameSession::restartGame()
{
    if (!hasGame())
        return false;
    if (m_quitForbidden)
        return false;
    // Only a running game that is not yet won asks for confirmation.
    if (m_inProgress && !m_game.won
        && !m_ports.messages.confirmOkCancel("Restart this game?\rGame number: " + m_game.number))
        return false;
    return restart();
}

bool GameSession::resume(const Game& game)
{
    // A negative id marks a Game with no game in it, and it is refused.
    if (game.gameId < 0)
        return false;
    endGame();
    // The view reloads rules only when the game or its rule table differs from the one on the
    // table.
    const bool newRules = game.gameId != m_game.gameId || !(game.rules == m_game.rules);
    if (game.gameId != currentGameId(m_store))
        m_store.resetSessionCounters();
    m_store.setText(Fld::GameId, zeroPadded(game.gameId, 4));
    m_store.setText(Fld::Game_name, m_catalogue.gameName(game.gameId));
    m_store.setText(Fld::GameNumber, game.number);
    // The histories are cleared after the copy; takeSaved sets the saved history only after this
    // call.
    m_game = game;
    clearHistories();
    if (newRules)
        m_view->rulesLoaded();
    return newDeal(false, false, KeepNumber, true);
}

void GameSession::closeGame()
{
    endGame();
    // "-1" matches the gameId of an empty Game.
    m_store.setText(Fld::GameId, "-1");
    m_store.setText(Fld::Game_name, "");
    m_game = Game{};
    m_scoreBeforeProgram.reset();
    clearHistories();
    m_view->stateChanged();
}

bool GameSession::endGame()
{
    // Only a running game is ended, so a second call records nothing twice and returns false.
    if (!m_inProgress)
        return false;
    m_view->busy(true);
    // A nonzero target score decides the win by score, replacing the result of the last end test.
    if (const int target = m_game.rules[Rule::TargetScore]; target != 0)
        m_game.won = m_game.score >= target;
    GameResult result;
    result.end = m_ports.clock.now();
    result.seconds = elapsedSeconds();
    // The clock stops at the recorded time; from here elapsedSeconds returns m_frozenSeconds.
    m_timerRunning = false;
    m_paused = false;
    m_frozenSeconds = result.seconds;
    result.gameId = m_game.gameId;
    result.gameName = m_store.text(Fld::Game_name);
    result.number = m_game.number;
    result.player = m_store.text(Fld::UserDefault);
    // A game the program played is recorded as if the player had left it when the program took
    // over: lost, with the score the player had made.
    result.byProgram = playedByProgram();
    result.won = m_game.won && !result.byProgram;
    // The score kept when the program took over wins over the current one.
    result.score = m_scoreBeforeProgram.value_or(m_game.score);
    result.scoreMode = m_game.scoreMode;
    if (m_recorder)
        m_recorder->record(result);
    m_inProgress = false;
    m_interrupted = true; // a running automatic play stops
    // The snapshot belongs to the ended game; its file is removed, a failed removal is ignored,
    // and the stored path is cleared.
    if (const std::string snapshot = m_store.text(Fld::SnapshotFile); !snapshot.empty()) {
        std::error_code ignored;
        std::filesystem::remove(snapshot, ignored);
        m_store.setText(Fld::SnapshotFile, "");
    }
    m_view->stateChanged();
    m_view->busy(false);
    // The won sound follows a short wait; a game the program solved gets its own view message and
    // counts as not won.
    if (result.won) {
        m_view->wait(WonSoundDelayMs);
        sound(SoundEvent::Won);
        m_view->gameWon();
    } else if (result.byProgram && m_game.won) {
        m_view->solvedByProgram();
    }
    return result.won;
}

void GameSession::setPause(bool on)
{
    // Pausing an already paused or stopped clock, or resuming a running one, changes nothing.
    if (on == m_paused || (on && !m_timerRunning))
        return;
    if (on) {
        // While paused, elapsedSeconds reads this frozen value because the timer is marked as not
        // running.
        m_frozenSeconds = elapsedSeconds();
        m_pauseMoment = m_ports.clock.now();
        m_timerRunning = false;
        m_paused = true;
    } else {
        // The clock moves on by the length of the pause, as if it had stood still.
        const long pausedFor = kst::elapsedSeconds(m_pauseMoment, m_ports.clock.now());
        // For example, a start of 10:00:00 and a pause of 90 seconds give a new start of 10:01:30.
        m_start = timeOfDay(secondOfDay(m_start) + pausedFor);
        m_timerRunning = true;
        m_paused = false;
    }
    m_view->pauseChanged(on);
}

void GameSession::recordNumber()
{
    if (!m_config)
        return;
    // Most recent first; the number moves to the front and the gap it leaves closes.
    std::vector<std::string> numbers;
    // Counts how many stored entries equal the current number; each such entry is replaced by an
    // empty entry at the end.
    std::size_t removed = 0;
    for (int i = 1; i <= RecentNumbers; ++i) {
        std::string n = m_config->readText("Game_Numbers", "Game0" + zeroPadded(i, 2), "");
        if (n == m_game.number)
            ++removed;
        else
            numbers.push_back(std::move(n));
    }
    numbers.insert(numbers.end(), removed, std::string());
    // The list now holds 21 entries and only the first 20 are written, so a number not yet in the
    // list pushes out the oldest one.
    numbers.insert(numbers.begin(), m_game.number);
    for (int i = 1; i <= RecentNumbers; ++i)
        m_config->writeText("Game_Numbers", "Game0" + zeroPadded(i, 2), numbers[std::size_t(i - 1)]);
}

// ---- playing -------------------------------------------------------------------------------------

bool GameSession::autoplayOn() const
{
    // The player's setting and the game's rule must both allow autoplay.
    return m_autoplayChecked && m_game.rules[Rule::Autoplay] != 0;
}

// The sound of a move; a sound that loops while the cards travel is returned to be stopped after.
bool GameSession::moveSound(const Game& before, const Move& move, MoveOrigin origin)
{
    switch (move.kind) {
    case MoveKind::TurnUp: sound(SoundEvent::FaceUp); return false;
    case MoveKind::Stock: {
        // A stock move carries its stock command in its card field.
        const auto command = StockCommand(move.card);
        if (command == StockCommand::Waste && before.cards.piles.stock().empty()) {
            // The waste turned over: the cards are heard travelling back, or once at once.
            if (!isOn(m_store, Switch::RedealAnimation)) {
                sound(SoundEvent::RedealAtOnce);
                return false;
            }
            sound(SoundEvent::Redeal);
            return true;
        }
        if (command == StockCommand::Waste || command == StockCommand::SecondWaste)
            sound(SoundEvent::Stock);
        else
            sound(command == StockCommand::CloseUpGrid ? SoundEvent::GridCloseUp : SoundEvent::Shuffle);
        return false;
    }
    default: break;
    }
    // Automatic moves home have their own sound; drops on the second waste are silent except in
    // discard-turning games.
    if (move.to.group == PileGroup::Foundation)
        sound(origin == MoveOrigin::Automatic ? SoundEvent::Autoplay : SoundEvent::Foundation);
    else if (move.to != SecondWastePile)
        sound(SoundEvent::Tableau);
    else if (gameType(m_game.rules) == GameType::DiscardTurning)
        sound(SoundEvent::SecondWaste); // elsewhere a discard is silent
    return false;
}

bool GameSession::makeMove(const Move& move, MoveOrigin origin, Step step)
{
    // Moves are refused while no game runs, during a pause, or when isLegal rejects them.
    if (!m_inProgress || m_paused || !isLegal(m_game, move))
        return false;
    // The state before the move is kept for the sound choice and for the view's animation.
    const Game before = m_game;
    // A step the rules make by themselves goes with the move before it, unless the player asked
    // for the automatic play itself.
    recordState(origin == MoveOrigin::Automatic && !std::exchange(m_automaticPlayAsked, false));
    // The counters before the move let the log record which counter apply raised.
    const PlacementCounters counters = m_game.counters;
    apply(m_game, move);
    const bool redeal = move.kind == MoveKind::Stock && StockCommand(move.card) == StockCommand::Redeal;
    // A redeal that raised DealCounter logs Redeal; otherwise a raised SpecialCounter logs
    // SpecialCount. stepState replays these events in both directions.
    if (redeal && m_game.counters.DealCounter > counters.DealCounter)
        m_history.logEvent(UndoEvents::Redeal);
    else if (m_game.counters.SpecialCounter > counters.SpecialCounter)
        m_history.logEvent(UndoEvents::SpecialCount);
    // A new move makes the redo states unreachable.
    m_redoUsed = false;
    m_redoHistory.clear();
    // Silent moves inside a completed run play no sound of their own.
    const bool looping = step != Step::Silent && moveSound(before, move, origin);
    m_view->moved(before, move, origin == MoveOrigin::Dragged);
    // A looping sound stops only after the view has finished moving the cards.
    if (looping)
        stopSound(m_store, m_ports.sound);
    afterScore();
    return true;
}

void GameSession::afterScore()
{
    m_store.setText(Fld::CurrentScore, std::to_string(m_game.score));
    m_view->scoreChanged(m_game.score);
}

AutomaticPlay GameSession::automaticPlay() const
{
    return {isOn(m_store, Switch::AutomaticFaceUp), autoplayOn()};
}

// The session's hand in the automatic steps: each a move of its own with its sound; a completed
// run goes home card by card while "Redeal" loops.
class GameSession::Steps : public StepMaker {
public:
    explicit Steps(GameSession& session) : m_session(session) {}

    bool make(std::span<const Move> moves, AutoStep step) override
    {
        // Every step except a completed run is one move with its own sound, and only the first
        // move given is made.
        if (step != AutoStep::CompletedRun)
            return m_session.makeMove(moves.front(), MoveOrigin::Automatic, Step::Sounded);
        m_session.sound(SoundEvent::Redeal);
        bool made = false;
        for (const Move& m : moves)
            made = m_session.makeMove(m, MoveOrigin::Automatic, Step::Silent) || made;
        stopSound(m_session.m_store, m_session.m_ports.sound);
        return made;
    }
    // endGame sets the flag, which ends a running automatic play.
    bool stopped() const override { return m_session.m_interrupted; }

private:
    GameSession& m_session;
};

bool GameSession::play(const Move& move, MoveOrigin origin)
{
    // Taken before the move: the first-move rules count moves made before this one, and a solution
    // keeps the score from before its first move.
    const int movesBefore = m_game.movesMade;
    const int scoreBefore = m_game.score;
    if (!makeMove(move, origin, Step::Sounded))
        return false;
    // Only the first move of a solution remembers the player's score, for endGame.
    if (origin == MoveOrigin::Solution && !m_scoreBeforeProgram)
        m_scoreBeforeProgram = scoreBefore;
    Steps steps(*this);
    stepsAfterMove(m_game, move, movesBefore, automaticPlay(), steps);
    // Automatic moves do not start a further automatic play.
    if (!m_game.won && origin != MoveOrigin::Automatic)
        playAutomatically();
    if (m_game.won && m_inProgress)
        endGame();
    return true;
}

bool GameSession::drop(int card, PileRef to)
{
    return play(dropMove(m_game, card, to), MoveOrigin::Dragged);
}

bool GameSession::click(int card)
{
    return play(pressMove(m_game, card), MoveOrigin::Clicked);
}

bool GameSession::clickToMove(int card, Switch toFoundations, Switch toTableaus)
{
    // Cards still in the stock are not moved by clicking.
    if (locateCard(m_game, card).pile == StockPile)
        return false;
    // Rules that make a click move cards allow both kinds of target, whatever the switches say.
    const bool both = clickMovesCards(m_game.rules);
    const TargetKinds kinds{both || isOn(m_store, toFoundations), both || isOn(m_store, toTableaus)};
    if (!kinds.foundations && !kinds.tableaus)
        return false;
    return play(autoMove(m_game, card, kinds), MoveOrigin::Clicked);
}

bool GameSession::doubleClick(int card)
{
    return clickToMove(card, Switch::DoubleClickFoundations, Switch::DoubleClickTableaus);
}

bool GameSession::rightClick(int card)
{
    return clickToMove(card, Switch::RightClickFoundations, Switch::RightClickTableaus);
}

bool GameSession::pressStock(PileRef pressed)
{
    if (!m_inProgress || m_paused)
        return false;
    // A stock that must wait for the gaps to be filled shows a message instead of making a move.
    if (pressed == StockPile && stockCommand(m_game) == StockCommand::FillGapsFirst) {
        m_ports.messages.information(FillGapsMessage);
        return false;
    }
    return play(stockMove(m_game, pressed), MoveOrigin::Clicked);
}

bool GameSession::autoplay()
{
    // The flag makes the first automatic move open its own undo step (see makeMove).
    m_automaticPlayAsked = true;
    const bool moved = playAutomatically();
    m_automaticPlayAsked = false;
    return moved;
}

bool GameSession::playAutomatically()
{
    if (!m_inProgress)
        return false;
    // Clears an earlier stop so that Steps::stopped reads false until endGame sets it again.
    m_interrupted = false;
    Steps steps(*this);
    const bool moved = runAutoplay(m_game, automaticPlay(), steps);
    if (m_game.won && m_inProgress)
        endGame();
    return moved;
}

// ---- undo, redo, saved games and the snapshot ----------------------------------------------------

void GameSession::recordState(bool automaticStep)
{
    TableImage image = tableImage(m_game);
    // Pairing games keep their selection on the first foundation: it is not part of a state.
    if (selectionLeftOutOfUndo(m_game.rules))
        image[PileGroups::StockEntries].clear();
    m_history.record(std::move(image), automaticStep);
    // A new state allows one undo again under the one-step policy.
    m_undoUsed = false;
}

void GameSession::clearHistories()
{
    m_history.clear();
    m_redoHistory.clear();
}

bool GameSession::travel(bool back, bool quiet)
{
    UndoHistory& from = back ? m_history : m_redoHistory;
    bool& used = back ? m_undoUsed : m_redoUsed;
    // A quiet call skips the policy checks, the sound and the view refresh, and returns false only
    // when there is nothing to step over.
    if (!quiet) {
        const UndoPolicy policy = undoPolicy(m_store);
        // Under the one-step policy each direction can be used once between moves; a refusal
        // beeps.
        if (!m_inProgress || m_paused || from.empty() || policy == UndoPolicy::Off
            || (policy == UndoPolicy::OneStep && used)) {
            m_ports.messages.beep();
            return false;
        }
        m_view->busy(true);
        used = true;
        sound(back ? SoundEvent::Undo : SoundEvent::Redo);
    } else if (from.empty()) {
        return false;
    }
    // The player's move together with the steps the rules made after it: back until the state
    // before the move is on the table, forward over the move and every automatic step after it.
    if (back) {
        bool automaticStep = true;
        // stepState returns whether the popped state was automatic. For example, states recorded
        // before a move M (player) and its steps A1 and A2 (automatic) pop A2, A1 and then M,
        // stopping with the table as it was before M.
        while (automaticStep && !m_history.empty())
            automaticStep = stepState(true);
    } else {
        stepState(false);
        while (m_redoHistory.newestIsAutomatic())
            stepState(false);
    }
    // Score and win are derived from the restored table rather than stored in the history.
    recomputeScore(m_game);
    m_game.won = isWon(m_game);
    // With no history left the table is back at the deal, so the first-move rules apply again.
    if (m_history.empty())
        m_game.movesMade = 0;
    if (!quiet) {
        m_view->dealt(false, true);
        afterScore();
        m_view->stateChanged();
        m_view->busy(false);
    }
    return true;
}

bool GameSession::stepState(bool back)
{
    UndoHistory& from = back ? m_history : m_redoHistory;
    UndoHistory& to = back ? m_redoHistory : m_history;
    const bool automaticStep = from.newestIsAutomatic();
    const bool stockBefore = !m_game.cards.piles.stock().empty();
    // The current table moves to the other history with the same automatic flag, so travelling the
    // other way groups the steps in the same way.
    to.record(tableImage(m_game), automaticStep);
    (back ? m_redoUsed : m_undoUsed) = false;
    const std::string event = from.log.back();
    restoreImage(m_game, from.states.back());
    from.dropLast();
    const bool stockAfter = !m_game.cards.piles.stock().empty();
    PlacementCounters& counters = m_game.counters;
    // A waste turned over is seen in the stock; the other counters follow the log.
    if (back && stockBefore && !stockAfter)
        --counters.DealCounter;
    if (!back && !stockBefore && stockAfter)
        ++counters.DealCounter;
    const int direction = back ? -1 : 1;
    if (event == UndoEvents::SpecialCount)
        counters.SpecialCounter += direction;
    else if (event == UndoEvents::Redeal)
        counters.DealCounter += direction;
    // The event goes with the state just moved across, so stepping back again replays it.
    to.log.back() = event;
    return automaticStep;
}

bool GameSession::undo(bool quiet)
{
    return travel(true, quiet);
}

bool GameSession::redo(bool quiet)
{
    return travel(false, quiet);
}

SavedGameFile GameSession::savedFile()
{
    SavedGameFile f;
    f.gameId = m_game.gameId;
    f.backgroundBmp = m_store.text(Fld::Background_bmp);
    f.backgroundCol = m_store.text(Fld::Background_Col);
    f.backgroundDef = m_store.text(Fld::Background_def);
    const std::string size = m_store.text(Fld::Card_Size);
    // Only the first character of the card size is saved, with 'B' when none is set.
    f.cardSize = size.empty() ? 'B' : size[0];
    f.card = m_store.text(Fld::Card);
    f.backCard = m_store.text(Fld::Back_Card);
    f.seconds = elapsedSeconds();
    f.scoringSystem = m_store.text(Fld::ScoringSystem);
    f.score = m_game.score;
    f.dealCounter = m_game.counters.DealCounter;
    f.player = m_store.text(Fld::UserDefault);
    f.number = m_game.number;
    // The base ranks are saved because the deal rewrites them and gameFromSaved puts them back.
    for (int i = 0; i < Rule::MaxFoundations; ++i)
        f.baseRanks[std::size_t(i)] = m_game.rules[Rule::BaseRank + i];
    f.image = tableImage(m_game);
    // Offsets of each group within an image; each history state is split into four lists in the
    // order historyOf reads them, and the current table is saved on its own in image.
    constexpr std::size_t foundations = PileGroups::StockEntries, tableau = foundations + PileGroups::FoundationEntries,
                          reserves = tableau + PileGroups::TableauEntries;
    for (const TableImage& state : m_history.states) {
        f.stock.insert(f.stock.end(), state.begin(), state.begin() + foundations);
        f.foundations.insert(f.foundations.end(), state.begin() + foundations, state.begin() + tableau);
        f.tableau.insert(f.tableau.end(), state.begin() + tableau, state.begin() + reserves);
        f.reserves.insert(f.reserves.end(), state.begin() + reserves, state.end());
    }
    f.log = m_history.logText();
    return f;
}

bool GameSession::saveGame(const std::string& path, std::string& error)
{
    if (!hasGame()) {
        error = "No game to save.";
        return false;
    }
    std::string content;
    for (const std::string& line : savedGameLines(savedFile()))
        content += line + "\r\n";
    const ReplaceResult written = replaceFileSafely(path, content);
    error = written.message;
    return written.ok;
}

bool GameSession::gameFromSaved(const SavedGameFile& f, Game& game, std::string& reason)
{
    game = Game{};
    game.gameId = f.gameId;
    game.number = normalGameNumber(f.number);
    // The rules come from the catalogue, not from the file; a game it does not hold cannot be
    // opened.
    if (!m_catalogue.loadRules(f.gameId, game.rules).ok) {
        reason = "it is a game the catalogue does not hold (" + std::to_string(f.gameId) + ").";
        return false;
    }
    // The cards the game is played with: those of its deal.
    Game dealt = game;
    if (!dealGame(dealt, m_ports.random).ok) {
        reason = "its game cannot be dealt.";
        return false;
    }
    CardSet cards;
    forEachPile(dealt.cards.piles, [&](PileRef, const Pile& pile) {
        for (int p = 0; p < pile.size(); ++p)
            if (const int card = pile.at(p); card > 0)
                cards.set(std::size_t(card));
    });
    for (int i = 0; i < Rule::MaxFoundations; ++i)
        game.rules.set(Rule::BaseRank + i, std::int16_t(f.baseRanks[std::size_t(i)]));
    setEmptyRulesBelowBase(game.rules);
    if (!restoreImage(game, f.image)) {
        reason = "a pile of its table is not readable.";
        return false;
    }
    // The saved table must hold exactly the cards of the deal.
    if (const std::string fault = tableIsOk(game.cards.piles, cards); !fault.empty()) {
        reason = "its table does not hold the game's cards: " + fault + ".";
        return false;
    }
    const UndoHistory history = historyOf(f);
    for (const TableImage& state : history.states) {
        Game earlier = game;
        // Each history state is checked on a copy for its own consistency, so a damaged state is
        // refused before anything is taken.
        if (!restoreImage(earlier, state) || !tableIsOk(earlier.cards.piles).empty()) {
            reason = "its undo history is damaged.";
            return false;
        }
    }
    game.score = int(f.score);
    game.counters.DealCounter = int(f.dealCounter);
    // SpecialCounter is not saved; it is the number of SpecialCount events in the log.
    game.counters.SpecialCounter = int(std::count(history.log.begin(), history.log.end(),
                                                  std::string(UndoEvents::SpecialCount)));
    // A game with history is past its first moves; movesMade counts only up to 2.
    game.movesMade = history.empty() ? 0 : 2;
    game.won = isWon(game);
    return true;
}

bool GameSession::readSaved(const std::string& path, SavedGameFile& file, Game& game, std::string& reason)
{
    const LinesRead read = loadLines(path);
    if (read.unreadable) {
        reason = "it cannot be read.";
        return false;
    }
    // The checks stop at the first failure; gamePlayable leaves the reason empty because it has
    // already shown its own message.
    return readSavedGame(read.lines, file, reason) && gamePlayable(file.gameId) && gameFromSaved(file, game, reason);
}

void GameSession::takeSaved(const SavedGameFile& f, const Game& game)
{
    m_store.setText(Fld::ScoringSystem, f.scoringSystem);
    if (!f.player.empty())
        m_store.setText(Fld::UserDefault, f.player);
    // resume clears the histories, so the saved history is set afterwards.
    resume(game);
    m_history = historyOf(f);
    // The clock goes on from the saved time; a day or more starts it again.
    const long seconds = f.seconds >= 24L * 3600 || f.seconds < 0 ? 0 : f.seconds;
    m_start = timeOfDay(secondOfDay(m_ports.clock.now()) - seconds);
    m_timerRunning = true;
    m_view->clockChanged(elapsedSeconds());
    m_view->stateChanged();
}

bool GameSession::openGame(const std::string& path)
{
    std::error_code error;
    // A missing file is reported before the player is asked to quit the running game.
    if (!std::filesystem::is_regular_file(path, error)) {
        m_ports.messages.information("File not found: " + path);
        return false;
    }
    if (!confirmQuit())
        return false;
    SavedGameFile file;
    Game game;
    std::string reason;
    if (!readSaved(path, file, game, reason)) {
        // Nothing of the running game is touched; a game too large for the screen has said so.
        if (!reason.empty())
            m_ports.messages.error("The saved game " + path + " cannot be opened: " + reason, "Error");
        return false;
    }
    takeSaved(file, game);
    return true;
}

bool GameSession::gamePlayable(int gameId)
{
    constexpr int SmallestWidth = 650;
    // An unknown width (0 or less), a width of at least 650, or a game that needs no large screen
    // is always playable.
    if (m_screenWidth <= 0 || m_screenWidth >= SmallestWidth || !m_catalogue.needsLargeScreen(gameId))
        return true;
    m_ports.messages.information("Your video card's display is 640x480 pixels.\rYou can't play: "
                                 + m_catalogue.gameName(gameId)
                                 + "\rPlease set your screen resolution to 800x600 pixels or higher.");
    return false;
}

bool GameSession::hasSnapshot() const
{
    return !m_store.text(Fld::SnapshotFile).empty();
}

bool GameSession::takeSnapshot()
{
    if (!m_inProgress || !m_ports.messages.confirmOkCancel("Save snapshot position?"))
        return false;
    const std::optional<std::string> path = tempFileName("", "~so");
    std::string error;
    // The path must fit the store field that keeps it; the general message is used when saveGame
    // gave no text.
    if (!path || !SessionStore::fits(Fld::SnapshotFile, *path) || !saveGame(*path, error)) {
        m_ports.messages.error(error.empty() ? "The snapshot cannot be written." : error, "Error");
        return false;
    }
    // The stored path marks a snapshot as present; endGame deletes the file.
    m_store.setText(Fld::SnapshotFile, *path);
    m_view->stateChanged();
    return true;
}

bool GameSession::undoToSnapshot()
{
    if (!m_inProgress || !hasSnapshot() || !m_ports.messages.confirmOkCancel("Undo to snapshot?"))
        return false;
    const std::string path = m_store.text(Fld::SnapshotFile);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        m_ports.messages.information("File not found: " + path);
        return false;
    }
    SavedGameFile file;
    Game game;
    std::string reason;
    const bool read = readSaved(path, file, game, reason);
    // A snapshot of another game sets a reason, so it is refused with a message.
    if (read && game.gameId != m_game.gameId)
        reason = "it is of another game.";
    if (!read || !reason.empty()) {
        if (!reason.empty())
            m_ports.messages.error("The snapshot " + path + " cannot be used: " + reason, "Error");
        return false;
    }
    // The table, history, counters and score of the snapshot; the clock and the game go on.
    m_history = historyOf(file);
    // The elapsed time and the move count are carried over from the running game; the score
    // follows the snapshot's scoring system, set just before.
    game.elapsedSeconds = m_game.elapsedSeconds;
    m_store.setText(Fld::ScoringSystem, file.scoringSystem);
    recomputeScore(game);
    game.movesMade = m_game.movesMade;
    m_game = game;
    // Redo states of the running game do not fit the snapshot's table.
    m_redoHistory.clear();
    m_view->dealt(false, true);
    afterScore();
    m_view->stateChanged();
    return true;
}

// ---- time ----------------------------------------------------------------------------------------

void GameSession::startClock()
{
    m_start = m_ports.clock.now();
    m_timerRunning = true;
    m_paused = false;
}

long GameSession::elapsedSeconds()
{
    // A stopped or paused clock reads the frozen value; the result is also written into the Game,
    // so copies and saved files carry it.
    const long seconds = m_timerRunning ? kst::elapsedSeconds(m_start, m_ports.clock.now()) : m_frozenSeconds;
    m_game.elapsedSeconds = seconds;
    return seconds;
}

std::string GameSession::timeText(std::string_view separator)
{
    return secondsToText(elapsedSeconds(), 1, separator);
}

} // namespace kst
