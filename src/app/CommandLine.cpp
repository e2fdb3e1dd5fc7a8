/*
 * Turns the program's arguments into a CommandLine in two stages. Parser sorts them into options,
 * values and files without judging whether they fit together, and parseCommandLine then turns that
 * into settings, with checked refusing combinations that make no sense. Parsing works on UTF-16
 * units, and values and files are encoded back to bytes as they are stored. Trouble is not thrown:
 * it comes back as a CommandLine whose action is Misuse.
 */
#include "app/CommandLine.h"

#include "compare/FileNameUnits.h"

#include <algorithm>
#include <optional>

namespace zorvane {

namespace {

constexpr char Help[] =
    "Usage: zorvane [OPTIONS] [FILE1 [FILE2]]\n"
    "       zorvane --report [--json] [-L LABEL1 [-L LABEL2]] FILE1 FILE2\n"
    "       zorvane --report (-u | -U N | --json --aligned) [-L LABEL1 [-L LABEL2]] FILE1 FILE2\n"
    "       zorvane --report [--json] [-x PATTERN]... DIR1 DIR2\n"
    "       zorvane --pdf OUT.pdf [-L LABEL1 [-L LABEL2]] FILE1 FILE2\n"
    "\n"
    "Compares two text files side by side: every line of either file whose text occurs nowhere\n"
    "in the other file is shown red and bold. With one file it is taken as file #1.\n"
    "\n"
    "  -L, --label LABEL  the name shown for file 1 (given once) and file 2 (given twice)\n"
    "                     instead of its path, in the window, the report and the PDF\n"
    "  --report           print the comparison without opening a window; exit status 0 when\n"
    "                     there are no differences, 1 when there are, 2 on trouble\n"
    "  --json             with --report: print the result as JSON\n"
    "  --aligned          with --report: line the files up by a line diff and print a\n"
    "                     unified diff, or with --json the changes, moved lines and in-line\n"
    "                     changes\n"
    "  -u, -U N, --unified[=N]\n"
    "                     with --report: print a unified diff with N lines of context\n"
    "                     (default 3), as diff -u does\n"
    "  -x, --exclude PATTERN  with --report of two folders: leave out names matching the\n"
    "                     shell pattern, as diff -x does (repeatable)\n"
    "  --pdf OUT.pdf      write the comparison as a PDF file without opening a window; exit\n"
    "                     status as with --report\n"
    "  -h, --help         show this help\n"
    "  --version          show the version\n"
    "\n"
    "Settings: $ZORVANE_SETTINGS, else $XDG_CONFIG_HOME/Zorvane/settings.db\n"
    "(~/.config/Zorvane/settings.db).\n";

// A new option needs its names in optionNamed, a place in takesValue if it has a value, a list in
// store, and a line in Help; nothing ties these together at compile time.
enum class Option { Help, Version, Report, Json, Pdf, Label, Aligned, Unified, Context, Exclude };

// The options by every name they go by, and whether they take a value.
std::optional<Option> optionNamed(std::u16string_view name)
{
    // One-letter and long names share this table, so "--L" is found just as "-L" is. Short options
    // are looked up one letter at a time and so cannot match a long name.
    if (name == u"h" || name == u"help")
        return Option::Help;
    if (name == u"version")
        return Option::Version;
    if (name == u"report")
        return Option::Report;
    if (name == u"json")
        return Option::Json;
    if (name == u"pdf")
        return Option::Pdf;
    if (name == u"L" || name == u"label")
        return Option::Label;
    if (name == u"aligned")
        return Option::Aligned;
    if (name == u"u" || name == u"unified")
        return Option::Unified;
    if (name == u"U")
        return Option::Context;
    if (name == u"x" || name == u"exclude")
        return Option::Exclude;
    return std::nullopt;
}

bool takesValue(Option option)
{
    return option == Option::Pdf || option == Option::Label || option == Option::Context ||
           option == Option::Exclude;
}

// "--unified" takes its number after "=" only, as diff's does; "-u" takes none.
bool takesValueAfterAssign(Option option)
{
    return option == Option::Unified;
}

// The arguments as parsed: the options found with their values, the files, and what was wrong.
struct Parsed
{
    // Holds an entry for each time an option is given, even when its value turns out to be
    // missing; parseCommandLine only asks whether an option occurs here.
    std::vector<Option> found;
    std::vector<std::string> pdfPaths;
    std::vector<std::string> labels;
    std::vector<std::string> contexts; // the numbers given to -U and --unified
    std::vector<std::string> excluded;
    std::vector<std::string> files;
    std::vector<std::u16string> unknown;
    std::u16string error; // a value missing or not expected; the last one found is told
};

class Parser
{
  public:
    explicit Parser(const std::vector<std::string>& arguments)
    {
        for (const std::string& argument : arguments)
            m_arguments.push_back(decodeFileNameUnits(argument));
    }

    // Call it once per Parser, since the result is moved out at the end. The loop has no step of
    // its own because takeValue also advances m_next when an option uses up the following
    // argument.
    Parsed parse()
    {
        bool optionsEnded = false;
        for (m_next = 0; m_next < m_arguments.size();) {
            // An empty argument or a lone "-" is too short to be an option and counts as a file.
            // After "--", everything does.
            const std::u16string& argument = m_arguments[m_next++];
            if (optionsEnded || argument.size() < 2 || argument[0] != u'-')
                m_parsed.files.push_back(encodeFileNameUnits(argument));
            else if (argument == u"--")
                optionsEnded = true;
            else if (argument[1] == u'-')
                parseLong(argument);
            else
                parseShort(argument);
        }
        return std::move(m_parsed);
    }

  private:
    // "--name", "--name=value" or "--name value".
    void parseLong(const std::u16string& argument)
    {
        // For "--label=x" the "=" is at 7, which gives the 5 characters of "label". Without "=",
        // find returns npos, and npos - 2 is still a huge count that substr cuts off at the end of
        // the argument.
        const std::u16string_view name =
            std::u16string_view(argument).substr(2, argument.find(u'=', 2) - 2);
        if (const std::optional<Option> option = found(name))
            takeValue(*option, argument);
    }

    // Single letters, compacted: "-hL x", "-Lx" or "-L=x"; a letter that takes a value ends them.
    void parseShort(const std::u16string& argument)
    {
        // An unknown letter is noted and the scan goes on, so that one complaint can name several
        // of them.
        for (size_t at = 1; at < argument.size(); ++at) {
            const std::optional<Option> option = found(std::u16string_view(argument).substr(at, 1));
            if (!option)
                continue;
            if (takesValue(*option)) {
                // As the last letter, as in "-hL", the option has to look to the next argument for
                // its value, which takeValue does.
                if (at + 1 == argument.size()) {
                    takeValue(*option, argument);
                } else {
                    // Only an "=" straight after the letter is skipped: "-L=x" starts at 3 and
                    // gives "x", while "-La=b" starts at 2 and keeps "a=b" whole.
                    const size_t start = argument.find(u'=') == at + 1 ? at + 2 : at + 1;
                    store(*option, argument.substr(start));
                }
                return;
            }
            takeValue(*option, argument); // none, and none expected after "="
            // The text after "=" is not a run of letters. Without this stop, "-h=z" would go on to
            // list "=" and "z" as unknown options.
            if (at + 1 < argument.size() && argument[at + 1] == u'=')
                return;
        }
    }

    std::optional<Option> found(std::u16string_view name)
    {
        const std::optional<Option> option = optionNamed(name);
        if (option)
            m_parsed.found.push_back(*option);
        else
            m_parsed.unknown.emplace_back(name);
        return option;
    }

    // The value of an option from after its "=", or else the next argument.
    void takeValue(Option option, const std::u16string& argument)
    {
        // The first "=" divides name from value, so "--label=a=b" gives the label "a=b".
        // "--label=" stores an empty label, for which caption shows the path.
        const size_t assign = argument.find(u'=');
        if (takesValueAfterAssign(option) && assign != argument.npos) {
            store(option, argument.substr(assign + 1));
        } else if (!takesValue(option)) {
            if (assign != argument.npos)
                m_parsed.error = u"Unexpected value after '" + argument.substr(0, assign) + u"'.";
        } else if (assign != argument.npos) {
            store(option, argument.substr(assign + 1));
        } else if (m_next == m_arguments.size()) {
            m_parsed.error = u"Missing value after '" + argument + u"'.";
        } else {
            // The next argument is taken whatever it looks like: in "-L -- a b" the label is "--",
            // which then does not end the options.
            store(option, m_arguments[m_next++]);
        }
    }

    void store(Option option, const std::u16string& value)
    {
        // Context and Unified both fall through to contexts, in the order given, so that the later
        // of "-U 5" and "--unified=2" can win.
        std::vector<std::string>& values = option == Option::Pdf       ? m_parsed.pdfPaths
                                           : option == Option::Label   ? m_parsed.labels
                                           : option == Option::Exclude ? m_parsed.excluded
                                                                       : m_parsed.contexts;
        values.push_back(encodeFileNameUnits(value));
    }

    std::vector<std::u16string> m_arguments;
    size_t m_next = 0;
    Parsed m_parsed;
};

// Lines of context in a unified diff unless told otherwise, as in diff -u.
constexpr int kDefaultContext = 3;

// A number of context lines: decimal digits only, at most a million (a larger context is the
// whole file anyway).
std::optional<int> contextLength(const std::string& text)
{
    constexpr int kMostContext = 1000000;
    // Seven characters are enough for 1000000 and keep stoi from overflowing. A number such as
    // 9999999 gets past this test and is turned down by the comparison below, while "00000003" is
    // refused for its length alone.
    if (text.empty() || text.size() > 7 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = std::stoi(text);
    return value <= kMostContext ? std::optional<int>(value) : std::nullopt;
}

CommandLine misuse(std::string error)
{
    // Starts from a fresh CommandLine, so nothing parsed so far reaches the caller along with the
    // error.
    CommandLine line;
    line.action = CommandLine::Action::Misuse;
    line.error = std::move(error);
    return line;
}

// The parser's complaint: a value missing or not expected, else the options not known.
std::optional<std::string> complaint(const Parsed& parsed)
{
    // A value error hides any unknown options, since only one message is given.
    if (!parsed.error.empty())
        return encodeFileNameUnits(parsed.error);
    if (parsed.unknown.empty())
        return std::nullopt;
    if (parsed.unknown.size() == 1)
        return "Unknown option '" + encodeFileNameUnits(parsed.unknown.front()) + "'.";
    std::u16string names;
    for (const std::u16string& name : parsed.unknown)
        names += (names.empty() ? u"" : u", ") + name;
    return "Unknown options: " + encodeFileNameUnits(names) + ".";
}

// The action asked for, or a misuse saying why the options do not go together.
CommandLine checked(CommandLine line, bool report, bool pdf)
{
    // The first rule broken decides the message, so the order matters: three files with --report
    // are told of the limit of two, and one file that --report needs two.
    const std::string given = std::to_string(line.files.size());
    if (report && pdf)
        return misuse("--report and --pdf cannot be given together");
    if (line.json && !report)
        return misuse("--json goes with --report");
    // The window has no aligned method yet: rather refused than silently ignored.
    if (line.aligned && !report)
        return misuse("--aligned goes with --report");
    if (line.unifiedContext >= 0 && !report)
        return misuse("-u, -U and --unified go with --report");
    // "--json --aligned" passes, because parseCommandLine then leaves unifiedContext at -1; adding
    // -u sets it to 3 and is refused here.
    if (line.unifiedContext >= 0 && line.json)
        return misuse("--json goes with --aligned, not with a unified diff");
    if (!line.excluded.empty() && !report)
        return misuse("-x/--exclude goes with --report");
    if (line.files.size() > 2)
        return misuse("at most two files can be compared, " + given + " given");
    if ((report || pdf) && line.files.size() != 2)
        return misuse(std::string(report ? "--report" : "--pdf") + " needs two files, " + given +
                      " given");
    if (report)
        line.action = CommandLine::Action::Report;
    else if (pdf)
        line.action = CommandLine::Action::Pdf;
    // With neither --report nor --pdf the action keeps its default, Window, which accepts no
    // files, one or two.
    return line;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    Parsed parsed = Parser(arguments).parse();
    // Comes before the help test, so "--help --bogus" is a misuse and does not show the help.
    if (std::optional<std::string> error = complaint(parsed))
        return misuse(std::move(*error));
    auto isSet = [&](Option option) {
        return std::find(parsed.found.begin(), parsed.found.end(), option) != parsed.found.end();
    };
    CommandLine line;
    // Help, then version, returns before the remaining checks: "--help a b c" shows the help
    // although three files are too many.
    if (isSet(Option::Help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (isSet(Option::Version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    // This has to precede the loop, as line.labels has just two slots.
    if (parsed.labels.size() > 2)
        return misuse("-L/--label is given at most twice, for file 1 and file 2");
    for (size_t side = 0; side < parsed.labels.size(); ++side)
        line.labels[side] = parsed.labels[side];
    if (parsed.pdfPaths.size() > 1)
        return misuse("--pdf is given once");
    if (!parsed.pdfPaths.empty())
        line.pdfPath = parsed.pdfPaths.back();
    line.json = isSet(Option::Json);
    line.aligned = isSet(Option::Aligned);
    // The last number wins, and only that one is checked. "-U 5 -u" keeps 5, because a bare -u
    // adds no number.
    if (!parsed.contexts.empty()) {
        const std::optional<int> context = contextLength(parsed.contexts.back());
        if (!context)
            return misuse("invalid context length '" + parsed.contexts.back() + "'");
        // With no number given, the default of 3 applies to -u and --unified, and also to
        // "--report --aligned" without --json, whose output is a unified diff.
        line.unifiedContext = *context;
    } else if (isSet(Option::Unified) || (line.aligned && !line.json && isSet(Option::Report))) {
        line.unifiedContext = kDefaultContext;
    }
    line.excluded = std::move(parsed.excluded);
    line.files = std::move(parsed.files);
    return checked(std::move(line), isSet(Option::Report), isSet(Option::Pdf));
}

const char* commandLineHelp()
{
    return Help;
}

} // namespace zorvane
