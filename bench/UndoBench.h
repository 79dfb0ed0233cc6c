// The undo scenario: many cell edits on a loaded grid, all undone and compared with the grid as loaded, then redone,
// with the memory the page's history keeps for them.
#pragma once

class MessageBoxRecorder;
class PageDriver;

namespace UndoBench
{
/// Number of cells the scenario edits.
constexpr int EDITS = 10000;
/// The most the history may keep for those edits.
constexpr long MAX_HISTORY_BYTES = 2L * 1024 * 1024;

/// Runs on the grid as a search loaded it, which needs at least EDITS rows; prints one line on standard output and
/// leaves the grid empty.
void Run(PageDriver& driver, MessageBoxRecorder& boxes);
} // namespace UndoBench
