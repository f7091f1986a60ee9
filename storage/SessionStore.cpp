/*
 * Keeps every session value as text in one array of 999 cells; a field at 1-based position p
 * starts at index p - 1. setText stores a value left-aligned without its leading blanks, padded
 * with blanks or cut to the width, and text reads it back without trailing blanks, so an unwritten
 * or all-blank field reads as empty.
 */
#include "storage/SessionStore.h"

#include <algorithm>
#include <cassert>

namespace kst {

namespace {

std::string_view withoutLeadingBlanks(std::string_view value)
{
    const std::size_t first = value.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : value.substr(first);
}

// The store keeps the directory with its trailing separator, so that a relative name can follow
// it directly. An empty directory stays empty: it means the current one.
std::string programDirText(std::string_view programDir)
{
    std::string dir(programDir);
    // Either separator counts: "C:\KST\" is kept as it is, "C:\KST" becomes "C:\KST/".
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += '/';
    return dir;
}

} // namespace

SessionStore::SessionStore()
{
    m_cells.fill(' ');
}

SessionStore::SessionStore(std::string_view programDir) : SessionStore()
{
    setText(Fld::CfgFile, "DATA\\CFG.DAT");
    setText(Fld::ProgramDir, programDirText(programDir));
}

bool SessionStore::isInside(int position, int length)
{
    // The length check is a subtraction so that a huge length cannot overflow: position 999 allows
    // length 1, ProgramDir at 501 allows up to 499.
    return position >= 1 && length >= 0 && position <= Size && length <= Size - position + 1;
}

void SessionStore::setText(int position, int length, std::string_view value)
{
    assert(isInside(position, length));
    if (!isInside(position, length))
        return;
    const std::string_view text = withoutLeadingBlanks(value);
    const std::size_t width = std::size_t(length);
    // GameId given "  12345" stores "1234": the blanks go first, then only four characters are
    // kept.
    const std::size_t kept = std::min(text.size(), width);
    const auto field = m_cells.begin() + (position - 1);
    std::copy_n(text.begin(), kept, field);
    std::fill(field + std::ptrdiff_t(kept), field + std::ptrdiff_t(width), ' ');
}

std::string SessionStore::text(int position, int length) const
{
    assert(isInside(position, length));
    if (!isInside(position, length))
        return {};
    std::string text(m_cells.begin() + (position - 1), m_cells.begin() + (position - 1 + length));
    // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void SessionStore::resetSessionCounters()
{
    setText(Fld::SessionWon, "0000");
    setText(Fld::SessionLost, "0000");
}

bool SessionStore::fits(Field field, std::string_view value)
{
    return withoutLeadingBlanks(value).size() <= std::size_t(std::max(field.length, 0));
}

bool SessionStore::programDirFits(std::string_view programDir)
{
    return fits(Fld::ProgramDir, programDirText(programDir));
}

} // namespace kst
