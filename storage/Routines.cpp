/*
 * Wraps the program's message boxes, file checks, colour count and waits around ports passed in by
 * the caller. The message helpers build their text here and pass it to the MessageBoxes port. The
 * waits measure time only through the Clock port.
 */
#include "storage/Routines.h"

#include "storage/Encoding.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace kst {

namespace {

// Any error from the status query, such as a path that does not exist, yields false, and so does a
// directory at the path.
bool fileExists(std::string_view path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(fs::path(std::string(path)), ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

// Paths come from the file system as UTF-8, while the boxes take Windows-1252 text.
constexpr std::string_view kReinstallAdvice =
    "Copy the file into the directory that above is specified\ror reinstall the program.";

} // namespace

void infoBox(MessageBoxes& messages, std::string_view text)
{
    messages.information(text);
}

bool askBox(MessageBoxes& messages, std::string_view text)
{
    return messages.warningYesNo(text);
}

bool requireFile(MessageBoxes& messages, Application& app, std::string_view path)
{
    if (fileExists(path))
        return true;
    messages.error("Cannot find file:\r" + pathForMessage(path) + "\r" + std::string(kReinstallAdvice), "Error");
    app.terminate(1);
    return false;
}

bool requireImageFile(MessageBoxes& messages, std::string_view path)
{
    if (fileExists(path))
        return true;
    // A missing picture leaves a gap on the table, which the player can live with; so unlike a
    // missing data file it does not end the program.
    showMissingImageFile(messages, path);
    return false;
}

void showMissingImageFile(MessageBoxes& messages, std::string_view path)
{
    messages.error("Cannot find images file:\r" + pathForMessage(path)
                       + "\rSome program components cannot be shown correctly.\r" + std::string(kReinstallAdvice),
                   "Error");
}

std::string pathForMessage(std::string_view path)
{
    // When the conversion fails, the original UTF-8 bytes are shown unchanged rather than nothing.
    return utf8ToCp1252(path).value_or(std::string(path));
}

bool directoryExists(std::string_view path)
{
    std::error_code ec;
    return fs::is_directory(fs::path(std::string(path)), ec);
}

long colourCount(int bitsTimesPlanes)
{
    // Example: 8 gives 256 and 24 gives 16777216. Any depth above 24 gets the fixed cap. A
    // negative depth is clamped to 0 and gives 1.
    if (bitsTimesPlanes > 24)
        return 999999999;
    return 1L << std::max(bitsTimesPlanes, 0);
}

void delay(Clock& clock, EventPump& events, int ms)
{
    if (ms <= 0)
        return;
    // The wait is converted to unsigned once, so that the elapsed difference below compares
    // without sign mixing.
    const std::uint64_t wait = std::uint64_t(ms);
    const std::uint64_t start = clock.tickMs();
    // Elapsed time is re-read after each pump, and only the remaining time is handed on. Example:
    // for 100 ms with 30 ms already gone, 70 is passed.
    for (std::uint64_t elapsed = 0; elapsed < wait; elapsed = clock.tickMs() - start)
        events.processPendingEvents(int(wait - elapsed));
}

void delayWithoutEvents(Clock& clock, int ms)
{
    if (ms <= 0)
        return;
    const std::uint64_t wait = std::uint64_t(ms);
    const std::uint64_t start = clock.tickMs();
    // Spins on the tick counter and yields the thread each turn instead of sleeping.
    while (clock.tickMs() - start < wait)
        std::this_thread::yield();
}

} // namespace kst
