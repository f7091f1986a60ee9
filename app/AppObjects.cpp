/*
 * Builds the program's long-lived objects in member declaration order: the preferences file and
 * catalogue first, then the session, statistics files and recorder that use them, and last the
 * context holding references to all of them.
 */
#include "app/AppObjects.h"

namespace kst {

AppObjects::AppObjects(SessionStore& store, const Ports& ports, ProgramFiles files)
    : m_config(files.dataFile("CFG.DAT")), m_catalogue(files.dataFile("GAM_CUST.DAT")),
      m_session(store, m_catalogue, SessionPorts{ports.messages, ports.clock, ports.random, ports.sound}, &m_config),
      m_statsFiles(files.dataDir(), StatsPorts{ports.messages, ports.pointer, ports.clock, ports.random, ports.locale}),
      m_recorder(m_statsFiles, store, m_catalogue),
      m_context{m_statsFiles, store, m_session, m_catalogue, m_config, ports.sound, ports.resources,
                files.dataFile("GAM_CUST.DAT"), ports, files, m_recorder}
{
    m_session.setScreenWidth(ports.graphics.screenSize().width);
    // The recorder is built after the session, so it is attached here, once it exists.
    m_session.setRecorder(&m_recorder);
}

} // namespace kst
