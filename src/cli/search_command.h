#pragma once

#include "platform/drive_map.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct BatchPlace;
struct Session;

// A base as the commands name it: "E:GEOL".
struct BaseSpec {
    char drive = 'C';
    std::string code;
};
std::optional<BaseSpec> parseBaseSpec(std::string_view text);

// What a dialog could have written: not empty, one line, at most 999 characters.
bool isSearchLine(const std::string& line);

// Makes the base the session's current one, as the chooser would; 0, or the
// exit status after the message naming the cause (2: the drive is not mapped;
// 1: its directory, its catalogue or the base is missing, or the base is unreadable).
int chooseBase(Session& session, const BaseSpec& wanted, std::ostream& err);

// The block every search prints: its number, partial counts, total and the
// found record numbers on one line.
void printSearch(const Session& session, std::int32_t number, std::int32_t total,
                 std::ostream& out);

// The end of a run: what closing the main window does, then the work files
// the start clears, so that a failed search leaves none (its command line,
// its partial counts). Returns the run's exit status, 1 in place of 0 when
// `out` could not take everything printed.
int finishRun(Session& session, int status, std::ostream& out, std::ostream& err);

enum class SearchKind { Paragraph, Field };

// One line on the current base through the protocol of a confirmed search
// dialog, as the next search, its block printed; false, the failure told and
// nothing of the search left, when its work files cannot be written.
bool runSearchLine(Session& session, SearchKind kind, const std::string& line, std::ostream& out);

// The line as the dialog of `kind` makes it of the same typing (operands
// folded or capitalised), or nothing when that dialog refuses it; the
// refusal is told on `err` as the dialog tells it.
std::optional<std::string> lineAsTheDialogTakesIt(SearchKind kind, const std::string& typed,
                                                  std::ostream& err);

// `args` are the words after the command's name: "--base L:CODE LINE...".
// Runs each line, in order, as one search of base CODE of drive L through the
// work files of the session's directory, as the search dialogs would, and
// prints per search its number, partial counts, total and documents to `out`.
// Each word of a paragraph line is folded as the paragraph dialog's operand
// field folds it, each value of a field line capitalised as the field
// dialog's is. Returns the exit status: 0 when every search ran, 1 when the
// base (its directory, catalogue or files), the work files or the output
// could not be read or written, 2 for a usage error or an unmapped drive.
int runSearchCommand(SearchKind kind, const std::vector<std::string>& args, Session& session,
                     std::ostream& out, std::ostream& err);

// tavu-cli search / fields: the same in the run's place, with messages on the
// error stream.
int runParagraphSearchCommand(const std::vector<std::string>& args, const BatchPlace& place);
int runFieldSearchCommand(const std::vector<std::string>& args, const BatchPlace& place);

}  // namespace tavu
