#pragma once
// The program's objects, made once at start and living as long as the program: the preferences
// file, the game catalogue, the game session, the statistics files and their recorder, handed to
// the windows in one application context. The main window must go before them.

#include "ui/AppContext.h"

namespace kst {

class AppObjects {
public:
    // The catalogue is empty until the main window's start-up loads it; the resource library
    // must be open already.
    AppObjects(SessionStore& store, const Ports& ports, ProgramFiles files);

    AppContext& context() { return m_context; }

    AppObjects(const AppObjects&) = delete;
    AppObjects& operator=(const AppObjects&) = delete;

private:
    ProfileFile m_config;
    GameCatalogue m_catalogue;
    GameSession m_session;
    StatsFiles m_statsFiles;
    StatsRecorder m_recorder;
    AppContext m_context;
};

} // namespace kst
