#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zorvane;

namespace {

using Action = CommandLine::Action;

// Options are read as Qt's command-line parser reads them, which users and scripts rely on: long
// ones with "=" or a separate value, short ones compacted, values glued on or after "=", and the
// parser's own complaints word for word.
TEST(CommandLineParse, OptionFormsAndComplaints)
{
    const struct
    {
        std::vector<std::string> arguments;
        Action action;
        std::string label1; // or the error, for a misuse
        std::vector<std::string> files;
    } cases[] = {
        {{"-Lfoo", "--report", "a", "b"}, Action::Report, "foo", {"a", "b"}},
        {{"-L=foo", "--report", "a", "b"}, Action::Report, "foo", {"a", "b"}},
        {{"--label=foo", "a", "--report", "b"}, Action::Report, "foo", {"a", "b"}},
        {{"--label", "--json", "--report", "a", "b"}, Action::Report, "--json", {"a", "b"}},
        {{"--label=", "a"}, Action::Window, "", {"a"}},
        {{"-", "--", "--report"}, Action::Window, "", {"-", "--report"}},
        {{"--version", "-h"}, Action::Help, "", {}},
        {{"-hv"}, Action::Misuse, "Unknown option 'v'.", {}},
        {{"-yz", "a"}, Action::Misuse, "Unknown options: y, z.", {}},
        {{"--report", "--bogus", "--other", "a", "b"},
         Action::Misuse,
         "Unknown options: bogus, other.",
         {}},
        {{"-report"}, Action::Misuse, "Unknown options: r, e, p, o, r, t.", {}},
        {{"--rep", "a", "b"}, Action::Misuse, "Unknown option 'rep'.", {}},
        {{"--report=1", "a", "b"}, Action::Misuse, "Unexpected value after '--report'.", {}},
        {{"-h=1"}, Action::Misuse, "Unexpected value after '-h'.", {}},
        {{"-yL"}, Action::Misuse, "Missing value after '-yL'.", {}},
        {{"-x", "*.o", "a", "b"}, Action::Misuse, "-x/--exclude goes with --report", {}},
        {{"a", "--pdf"}, Action::Misuse, "Missing value after '--pdf'.", {}},
        {{"--x\xff"}, Action::Misuse, "Unknown option 'x\xff'.", {}},
    };
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        const std::string shown = testing::PrintToString(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown << ": " << line.error;
        if (c.action == Action::Misuse) {
            EXPECT_EQ(line.error, c.label1) << shown;
        } else {
            EXPECT_EQ(line.labels[0], c.label1) << shown;
            EXPECT_EQ(line.files, c.files) << shown;
        }
    }
}

// The unified diff's options as diff takes them: -u, -U N, --unified[=N] (3 lines of context
// unless a number is given), --aligned alone with --report meaning the same; they go with
// --report only, and --json takes --aligned instead.
TEST(CommandLineParse, UnifiedDiffOptions)
{
    const struct
    {
        std::vector<std::string> arguments;
        int context; // -1: none; -2: a misuse, with this error
        std::string error;
    } cases[] = {
        {{"--report", "-u", "a", "b"}, 3, ""},
        {{"--report", "-U", "5", "a", "b"}, 5, ""},
        {{"--report", "-U0", "a", "b"}, 0, ""},
        {{"--report", "--unified=7", "a", "b"}, 7, ""},
        {{"--report", "--unified", "a", "b"}, 3, ""},
        {{"--report", "--aligned", "a", "b"}, 3, ""},
        {{"--report", "--json", "--aligned", "a", "b"}, -1, ""},
        {{"--report", "-uL", "x", "a", "b"}, 3, ""},
        {{"--report", "a", "b"}, -1, ""},
        {{"--report", "-U", "x", "a", "b"}, -2, "invalid context length 'x'"},
        {{"--report", "--unified=-1", "a", "b"}, -2, "invalid context length '-1'"},
        {{"-u", "a", "b"}, -2, "-u, -U and --unified go with --report"},
        {{"--report", "--json", "-u", "a", "b"},
         -2,
         "--json goes with --aligned, not with a unified diff"},
    };
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        const std::string shown = testing::PrintToString(c.arguments);
        if (c.context == -2) {
            EXPECT_EQ(line.action, Action::Misuse) << shown;
            EXPECT_EQ(line.error, c.error) << shown;
            continue;
        }
        EXPECT_EQ(line.action, Action::Report) << shown << ": " << line.error;
        EXPECT_EQ(line.unifiedContext, c.context) << shown;
        EXPECT_EQ(line.files, (std::vector<std::string>{"a", "b"})) << shown;
    }
    EXPECT_TRUE(parseCommandLine({"--report", "--aligned", "a", "b"}).aligned);
    EXPECT_EQ(parseCommandLine({"--aligned", "a", "b"}).error, "--aligned goes with --report");
}

// diff's -x/--exclude, in every form the parser takes, given as often as wanted.
TEST(CommandLineParse, ExcludePatternsRepeat)
{
    const CommandLine line = parseCommandLine({"--report", "-x", "*.o", "a", "--exclude=.git",
                                               "-x.svn", "--exclude", "__pycache__", "b"});
    EXPECT_EQ(line.action, CommandLine::Action::Report) << line.error;
    EXPECT_EQ(line.excluded, (std::vector<std::string>{"*.o", ".git", ".svn", "__pycache__"}));
    EXPECT_EQ(line.files, (std::vector<std::string>{"a", "b"}));
}

} // namespace
