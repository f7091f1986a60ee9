/*
 * Turns sound names into wave files under SOUNDS and plays them only when both the master switch
 * and the event's own switch allow it. soundEventInfo maps each event to its file name, its switch
 * and how it plays. Both event overloads go through that table into the name overload, which does
 * the gating and the file check. playStartSound copies the master switch from the config into the
 * session before playing, because playSound reads the session.
 */
#include "engine/Sounds.h"

#include "storage/FileLookup.h"
#include "storage/Preferences.h"

#include <filesystem>

namespace kst {

std::string soundFilePath(std::string_view programDir, std::string_view name)
{
    std::string file(name);
    // "Tableau" becomes "Tableau.wav", while "card_up.wav" is kept as it is.
    if (std::filesystem::path(file).extension().empty())
        file += ".wav";
    return findFile(programDir, "SOUNDS\\" + file);
}

void playSound(const SessionStore& store, SoundPlayer& player, std::string_view name, bool gate, PlayMode mode)
{
    // When either switch is off, no path is built and nothing plays.
    if (!gate || !isOn(store, Switch::SoundsEnabled))
        return;
    const std::string path = soundFilePath(store.text(Fld::ProgramDir), name);
    std::error_code error;
    // The error_code overload keeps a missing file or a filesystem failure from throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return; // a sound that is not there is silence, never an error
    player.play(path, mode);
}

SoundEventInfo soundEventInfo(SoundEvent event)
{
    using enum PlayMode;
    // SecondWaste shares the Foundation switch, and GridCloseUp plays the Shuffle file under the
    // Tableau switch. Reorder has no own switch, so only the master switch gates it. Redeal loops,
    // while RedealAtOnce and NewGame play synchronously.
    switch (event) {
    case SoundEvent::Foundation: return {"Foundation.wav", Fld::Sounds_Foundation, Async};
    case SoundEvent::Autoplay: return {"Autoplay.wav", Fld::Sounds_Autoplay, Async};
    case SoundEvent::SecondWaste: return {"Eddy.wav", Fld::Sounds_Foundation, Async};
    case SoundEvent::Tableau: return {"Tableau", Fld::Sounds_Tableau, Async};
    case SoundEvent::GridCloseUp: return {"Shuffle", Fld::Sounds_Tableau, Async};
    case SoundEvent::Stock: return {"Stock", Fld::Sounds_Stock, Async};
    case SoundEvent::Shuffle: return {"Shuffle", Fld::Sounds_Shuffle, Async};
    case SoundEvent::Redeal: return {"Redeal", Fld::Sounds_Redeal, Loop};
    case SoundEvent::RedealAtOnce: return {"Red_no_a", Fld::Sounds_Redeal_Without_Animation, Sync};
    case SoundEvent::Pairing: return {"Pairing", Fld::Sounds_Pairing, Async};
    case SoundEvent::Reorder: return {"Reorder", {0, 0}, Async};
    case SoundEvent::FaceUp: return {"Face_up", Fld::Sounds_FaceUp, Async};
    case SoundEvent::CardUp: return {"card_up.wav", Fld::Sounds_CardUp, Async};
    case SoundEvent::CardDown: return {"card_down.wav", Fld::Sounds_CardDown, Async};
    case SoundEvent::Won: return {"Won", Fld::Sounds_GameWon, Async};
    case SoundEvent::NewGame: return {"New", Fld::Sounds_NewGame, Sync};
    case SoundEvent::Restart: return {"Restart", Fld::Sounds_Restart, Async};
    case SoundEvent::Undo: return {"Undo", Fld::Sounds_Undo, Async};
    case SoundEvent::Redo: return {"Redo", Fld::Sounds_Redo, Async};
    case SoundEvent::HiScores: return {"Hi-Scor", Fld::Sounds_HiScores, Async};
    case SoundEvent::NewHiScore: return {"Scores.wav", Fld::Sounds_NewHiScores, Async};
    case SoundEvent::About: return {"About.wav", Fld::Sounds_About, Async};
    case SoundEvent::Splash: return {"Splash", Fld::Sounds_Splash, Async};
    }
    return {};
}

void playSound(const SessionStore& store, SoundPlayer& player, SoundEvent event)
{
    playSound(store, player, event, soundEventInfo(event).mode);
}

void playSound(const SessionStore& store, SoundPlayer& player, SoundEvent event, PlayMode mode)
{
    const SoundEventInfo info = soundEventInfo(event);
    // A gate of length 0 means the event has no own switch.
    const bool gate = info.gate.length == 0 || soundOn(store, info.gate);
    playSound(store, player, info.name, gate, mode);
}

void stopSound(const SessionStore& store, SoundPlayer& player)
{
    if (isOn(store, Switch::SoundsEnabled))
        player.stop();
}

void playStartSound(const ProfileFile& config, SessionStore& store, SoundPlayer& player)
{
    // The splash's own switch is read from the config by its key, since the session does not yet
    // hold the preferences.
    setOn(store, Switch::SoundsEnabled, isOn(config, Switch::SoundsEnabled));
    playSound(store, player, soundEventInfo(SoundEvent::Splash).name, soundOn(config, "Sounds_Splash"));
}

} // namespace kst
