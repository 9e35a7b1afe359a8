/*
 * Finds text bases through fixed-column files and loads the chosen one. A position leads to a line
 * of bases.inf, that line to a four-character code, and the code to the base's .dsc descriptor and
 * .pnt file. The descriptor is read strictly forward: a head line, the field lines, then the
 * paragraph lines, so a reader must use up the fields before it looks for paragraphs. Listing for
 * the chooser tolerates short or damaged input, while readBaseDescriptor refuses it, and
 * loadBaseEntry stores only an entry that passed into the session.
 */
#include "session/base_catalogue.h"

#include "platform/text_reader.h"
#include "session/session.h"

#include <algorithm>
#include <limits>

namespace tavu {

namespace {

constexpr std::size_t descriptorLineLimit = 299;
constexpr std::size_t descriptionColumns = 29;  // columns 1-29
constexpr std::size_t codeColumn = 30;          // 0-based start of columns 31-34
constexpr std::size_t codeColumns = 4;
constexpr std::size_t fieldNameColumns = 10;
constexpr std::size_t fieldListColumns = 9;  // what the chooser shows of a field line
constexpr std::size_t paragraphNameLimit = 79;
// Field counts, paragraph counts and field columns are stored in 16 bits; values checked against
// this limit survive the narrowing casts unchanged.
constexpr std::int64_t int16Max = std::numeric_limits<std::int16_t>::max();

constexpr const char* baseChooserCaption = "Escolha a Base";

std::string catalogueFile(char drive) { return catalogueDirectory(drive) + "bases.inf"; }

// Cuts a column range out of a line that may be too short for it. The test on start is needed
// because substr throws when it begins beyond the end; a count that runs past the end is merely
// cut, so a 32-character line yields a code of two characters.
std::string columns(const std::string& line, std::size_t start, std::size_t count)
{
    if (start >= line.size())
        return {};
    return line.substr(start, count);
}

std::string descriptionOf(const std::string& line) { return columns(line, 0, descriptionColumns); }
std::string codeOf(const std::string& line) { return columns(line, codeColumn, codeColumns); }
// Takes 34 characters, 30 before the code and 4 of the code itself, so that a truncated code never
// becomes part of a path.
bool holdsCode(const std::string& line) { return line.size() >= codeColumn + codeColumns; }

// A number that stands alone in its three columns, read as "%d" reads it;
// columns without digits give 0, which no field accepts.
int columnNumber(const std::string& line, std::size_t start, std::size_t count)
{
    std::int64_t value = 0;
    // The columns are cut out before scanning because neighbouring numbers may touch: "001045"
    // gives 1 and 45 this way, where one scan across both would read 1045.
    TextReader reader(columns(line, start, count));
    if (!reader.scanInt(value) || value < 0 || value > int16Max)
        return 0;
    return static_cast<int>(value);
}

// Takes the name from columns 1-10, the first and last record columns from 11-13 and 14-16, and
// the type from column 17. "AUTOR:    001040N" becomes the name "AUTOR:", columns 1 to 40,
// numeric. It accepts whatever it finds; readBaseDescriptor checks the range afterwards.
FormattedField parseFieldLine(const std::string& line)
{
    FormattedField field;
    field.name = columns(line, 0, fieldNameColumns);
    // Keeps the colon and drops the padding behind it; a name without a colon keeps its blanks.
    if (auto colon = field.name.find(':'); colon != std::string::npos)
        field.name.resize(colon + 1);
    field.first = static_cast<std::int16_t>(columnNumber(line, 10, 3));
    field.last = static_cast<std::int16_t>(columnNumber(line, 13, 3));
    field.type = line.size() > 16 ? line[16] : ' ';
    return field;
}

// Gives nothing for a line without a word, which lets both callers skip blank lines.
std::optional<std::string> firstWord(const std::string& line)
{
    std::string word;
    if (!TextReader(line).scanWord(word))
        return std::nullopt;
    if (word.size() > paragraphNameLimit)
        word.resize(paragraphNameLimit);
    return word;
}

// Held in 64 bits so that an oversized number in the file is still recognisable when
// readBaseDescriptor checks it, before any cast.
struct DescriptorHead {
    std::int64_t fieldCount = 0;
    std::int64_t recordLength = 0;
    std::int64_t paragraphCount = 0;
};

std::optional<DescriptorHead> readHead(TextReader& descriptor)
{
    std::string line;
    if (!descriptor.readLine(line, descriptorLineLimit))
        return std::nullopt;
    TextReader numbers(line);
    DescriptorHead head;
    std::int64_t ignored = 0;
    // The order of the tests is the order of the numbers on the line; the second and third are
    // read only to get past them. "12 0 0 400 3" means 12 fields, records of 400 and 3 paragraphs.
    if (!numbers.scanInt(head.fieldCount) || !numbers.scanInt(ignored) ||
        !numbers.scanInt(ignored) || !numbers.scanInt(head.recordLength) ||
        !numbers.scanInt(head.paragraphCount))
        return std::nullopt;
    return head;
}

}  // namespace

std::optional<std::vector<std::string>> listBases(const DriveMap& drives, char drive)
{
    auto catalogue = TextReader::open(drives, catalogueFile(drive));
    if (!catalogue)
        return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    // Short lines are kept too, so an entry's place in the list stays the place of its line in the
    // file.
    while (catalogue->readLine(line, basesLineLimit))
        lines.push_back(codeOf(line) + " " + descriptionOf(line));
    return lines;
}

BaseContents showBaseContents(const DriveMap& drives, int position, char drive)
{
    BaseContents contents;
    auto catalogue = TextReader::open(drives, catalogueFile(drive));
    if (!catalogue)
        return contents;
    auto entry = lineAt(*catalogue, position, basesLineLimit);
    if (!entry || !holdsCode(*entry))
        return contents;
    std::string code = codeOf(*entry);
    // Set before the descriptor is opened, so the flag is right even when the lists stay empty.
    contents.hasCoordinates = drives.exists(baseFile(drive, code, ".pnt"));

    auto descriptor = TextReader::open(drives, baseFile(drive, code, ".dsc"));
    if (!descriptor)
        return contents;
    // Only the field count of the first line matters for listing.
    std::string line;
    std::int64_t fieldCount = 0;
    if (!descriptor->readLine(line, descriptorLineLimit) || !TextReader(line).scanInt(fieldCount))
        return contents;
    // The count is tested before the read; the other way round, the loop would swallow the first
    // paragraph line. A descriptor that ends early just leaves fewer fields.
    for (std::int64_t i = 0; i < fieldCount && descriptor->readLine(line, descriptorLineLimit); ++i)
        contents.fields.push_back(columns(line, 0, fieldListColumns));
    // Runs to the end of the file and ignores the head's paragraph count, so it can list more
    // names than readBaseDescriptor keeps.
    while (descriptor->readLine(line, descriptorLineLimit))
        if (auto name = firstWord(line))
            contents.paragraphs.push_back(std::move(*name));
    return contents;
}

std::optional<BaseEntry> readBaseDescriptor(const DriveMap& drives, char drive,
                                            const std::string& code)
{
    auto descriptor = TextReader::open(drives, baseFile(drive, code, ".dsc"));
    if (!descriptor)
        return std::nullopt;
    auto head = readHead(*descriptor);
    // The document viewer reads the record length as a 16-bit number.
    if (!head || head->recordLength < 1 || head->recordLength > int16Max ||
        head->fieldCount < 0 || head->fieldCount > int16Max || head->paragraphCount < 0 ||
        head->paragraphCount > int16Max)
        return std::nullopt;

    BaseEntry entry;
    entry.drive = drive;
    entry.code = code;
    entry.hasCoordinates = drives.exists(baseFile(drive, code, ".pnt")) ? 'S' : 'N';
    entry.recordLength = static_cast<std::int32_t>(head->recordLength);
    entry.fieldCount = static_cast<std::int16_t>(head->fieldCount);
    entry.paragraphCount = static_cast<std::int16_t>(head->paragraphCount);

    std::string line;
    entry.fields.reserve(static_cast<std::size_t>(entry.fieldCount));
    for (int i = 0; i < entry.fieldCount; ++i) {
        // One missing field line refuses the whole base, since later lines could no longer be told
        // apart as fields or paragraphs.
        if (!descriptor->readLine(line, descriptorLineLimit))
            return std::nullopt;
        FormattedField field = parseFieldLine(line);
        // Every reader of .fmt records trusts these columns to lie inside the record.
        if (field.first < 1 || field.first > field.last || field.last > entry.recordLength)
            return std::nullopt;
        entry.fields.push_back(std::move(field));
        entry.fieldLabels.push_back(columns(line, 0, fieldNameColumns));
    }

    auto paragraphs = static_cast<std::size_t>(entry.paragraphCount);
    // The size is tested first, so reading stops once the names are complete. Blank lines do not
    // count: with a paragraph count of 3 and only two names in the file, the resize below adds an
    // empty third.
    while (entry.paragraphNames.size() < paragraphs &&
           descriptor->readLine(line, descriptorLineLimit))
        if (auto name = firstWord(line))
            entry.paragraphNames.push_back(std::move(*name));
    // Paragraphs are looked up by number; a short list keeps one slot per paragraph.
    entry.paragraphNames.resize(paragraphs);
    return entry;
}

bool loadBaseEntry(Session& session, int position, char drive, WindowHandle owner)
{
    auto catalogue = TextReader::open(session.drives, catalogueFile(drive));
    if (!catalogue) {
        clearCurrentBase(session.app);
        return false;
    }
    auto line = lineAt(*catalogue, position, basesLineLimit);
    if (!line || !holdsCode(*line)) {
        session.ui.warn(owner, "Linha do catalogo incompleta para esta base !", baseChooserCaption);
        return false;
    }
    std::string code = codeOf(*line);
    auto entry = readBaseDescriptor(session.drives, drive, code);
    if (!entry) {
        session.ui.warn(owner, "Descritor da base " + code + " nao pode ser lido !",
                        baseChooserCaption);
        return false;
    }
    // Replaced in one step and only after everything was read and checked, so a refused base never
    // leaves a half-filled entry behind.
    session.app.currentBase = std::move(*entry);
    return true;
}

void clearCurrentBase(AppState& app) { app.currentBase.reset(); }

}  // namespace tavu
