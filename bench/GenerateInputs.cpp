// Writes the benchmark's input pairs (NAME.1.txt, NAME.2.txt) into a folder, always the same
// bytes for the same arguments. Lines end with "\n" alone, as Linux text files do, but for the
// words-crlf cases, whose lines end with "\r\n" as Windows text files do.
//
//   zorvane_bench_inputs OUTPUT_DIR [CASE...]
//
// Without cases, writes the default set (everything but oneline-200mb, which takes 400 MB of
// disk). Cases, "similar" meaning 1% of the lines replaced and "unrelated" as many other lines
// of the same kind:
//   similar-100k, similar-1m, unrelated-100k, unrelated-1m   program text, 3000-word vocabulary
//   small-similar-100k, small-similar-1m, small-unrelated-100k, small-unrelated-1m
//       program text from 30 words with a number at the end of each line, so that nearly every
//       short piece of a line occurs somewhere in the other file
//   log-similar-100k, log-unrelated-100k   log lines with timestamps, thread names and ids
//   shared-prefix-similar-100k, shared-prefix-unrelated-100k
//       lines that begin with one of a few long paths (~90 characters) and end differently
//   words-crlf-unrelated-100k
//       short lines of two to six words from 25, each ending in a number, with "\r\n" line ends
//   prefix-3000      "a", "aa", ... against "ab", "aab", ...
//   longline-10mb    one 10 MB line against a copy with one word changed
//   oneline-200mb    the same with one 200 MB line

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Makes one kind of line from its own random sequence.
class LineSource
{
  public:
    explicit LineSource(unsigned seed) : m_random(seed) {}
    virtual ~LineSource() = default;
    virtual std::string line() = 0;

    Lines lines(size_t count)
    {
        Lines result;
        result.reserve(count);
        while (result.size() < count)
            result.push_back(line());
        return result;
    }

    unsigned pick(unsigned bound) { return unsigned(m_random() % bound); }

  private:
    std::mt19937_64 m_random;
};

std::vector<std::string> makeVocabulary(int size)
{
    std::mt19937 random(12345);
    std::vector<std::string> words;
    for (int i = 0; i < size; ++i) {
        std::string word;
        for (int n = 2 + int(random() % 9); n > 0; --n)
            word += char('a' + random() % 26);
        words.push_back(word);
    }
    return words;
}

// Lines that look like program text: indentation, words from one shared vocabulary, punctuation,
// some empty lines and closing braces; about 52 characters on average. With a small vocabulary
// every line ends in a number, the one thing that tells most lines apart.
class ProgramLines : public LineSource
{
  public:
    ProgramLines(unsigned seed, int vocabulary)
        : LineSource(seed), m_words(makeVocabulary(vocabulary)), m_numbered(vocabulary < 100)
    {
    }

    std::string line() override
    {
        const unsigned kind = pick(100);
        if (kind < 8)
            return {};
        std::string text(4 * pick(5), ' ');
        if (kind < 12)
            return text + "}";
        static const char* const separators[] = {" ", " ", " ", "(", ", ", " = ", ".", "->"};
        const size_t target = text.size() + 20 + pick(60);
        while (text.size() < target) {
            text += m_words[pick(unsigned(m_words.size()))];
            text += separators[pick(8)];
        }
        return m_numbered ? text + std::to_string(pick(10000)) + ";" : text + ";";
    }

  private:
    std::vector<std::string> m_words;
    bool m_numbered;
};

// A service log: a timestamp that moves forward, a level, a thread, a request id and a message
// from a few templates with numbers in them.
class LogLines : public LineSource
{
  public:
    LogLines(unsigned seed, int day) : LineSource(seed), m_day(day) {}

    std::string line() override
    {
        m_millis += 1 + pick(400);
        static const char* const levels[] = {"INFO ", "INFO ", "INFO ", "DEBUG", "WARN ", "ERROR"};
        static const char* const messages[] = {
            "GET /api/v2/items/%u returned 200 in %u ms",
            "POST /api/v2/orders accepted order %u (%u items)",
            "cache miss for key user:%u:profile, loaded in %u ms",
            "connection pool: %u active, %u idle",
            "retrying upstream call, attempt %u of %u",
            "session %u expired after %u s"};
        char message[160];
        std::snprintf(message, sizeof message, messages[pick(6)], pick(100000), pick(1000));
        char text[320];
        const unsigned long long s = m_millis / 1000;
        std::snprintf(text, sizeof text,
                      "2026-03-%02d %02llu:%02llu:%02llu.%03llu %s [worker-%u] req=%08x %s", m_day,
                      s / 3600 % 24, s / 60 % 60, s % 60, m_millis % 1000, levels[pick(6)],
                      pick(16), pick(0xFFFFFFFFu), message);
        return text;
    }

  private:
    int m_day;
    unsigned long long m_millis = 0;
};

// Compiler-like messages: one of a few long folder paths, then a file, a line number and a
// message; lines share their first ~90 characters with thousands of others.
class SharedPrefixLines : public LineSource
{
  public:
    explicit SharedPrefixLines(unsigned seed) : LineSource(seed), m_words(makeVocabulary(300)) {}

    std::string line() override
    {
        static const char* const folders[] = {
            "/srv/build/workspace/project-orion/release-2026.03/src/modules/networking/transport/",
            "/srv/build/workspace/project-orion/release-2026.03/src/modules/networking/protocol/",
            "/srv/build/workspace/project-orion/release-2026.03/src/modules/storage/engine/pages/",
            "/srv/build/workspace/project-orion/release-2026.03/src/modules/storage/engine/index/"};
        std::string text = folders[pick(4)];
        text += m_words[pick(300)] + "_" + m_words[pick(300)] + ".cpp:";
        text += std::to_string(1 + pick(3000)) + ": warning: unused variable '";
        return text + m_words[pick(300)] + "'";
    }

  private:
    std::vector<std::string> m_words;
};

// Short lines of a few words from a small vocabulary, each ending in a number: a line is told
// apart from the others by its number and its word order only, and every piece of a few
// characters occurs all over the other file.
class WordLines : public LineSource
{
  public:
    explicit WordLines(unsigned seed) : LineSource(seed), m_words(makeVocabulary(25)) {}

    std::string line() override
    {
        std::string text;
        for (unsigned n = 2 + pick(5); n > 0; --n)
            text += m_words[pick(unsigned(m_words.size()))] + " ";
        return text + std::to_string(pick(1000));
    }

  private:
    std::vector<std::string> m_words;
};

void writeLines(const std::string& path, const Lines& lines, const char* lineEnd = "\n")
{
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out << lineEnd;
        out << lines[i];
    }
}

void writePair(const std::string& dir, const std::string& name, const Lines& first,
               const Lines& second, const char* lineEnd = "\n")
{
    writeLines(dir + "/" + name + ".1.txt", first, lineEnd);
    writeLines(dir + "/" + name + ".2.txt", second, lineEnd);
}

using SourceMaker = std::function<std::unique_ptr<LineSource>(unsigned seed)>;

// File 2 is file 1 with 1% of its lines replaced by new lines of the same kind.
void similar(const std::string& dir, const std::string& name, size_t count, const SourceMaker& make)
{
    const Lines first = make(1)->lines(count);
    Lines second = first;
    const std::unique_ptr<LineSource> changes = make(2);
    for (size_t i = 0; i < count / 100; ++i)
        second[changes->pick(unsigned(count))] = changes->line();
    writePair(dir, name, first, second);
}

void unrelated(const std::string& dir, const std::string& name, size_t count,
               const SourceMaker& make)
{
    writePair(dir, name, make(3)->lines(count), make(4)->lines(count));
}

void unrelatedCrLf(const std::string& dir, const std::string& name, size_t count,
                   const SourceMaker& make)
{
    writePair(dir, name, make(3)->lines(count), make(4)->lines(count), "\r\n");
}

void prefixFamily(const std::string& dir, const std::string& name, size_t count)
{
    Lines first;
    Lines second;
    for (size_t k = 1; k <= count; ++k) {
        first.push_back(std::string(k, 'a'));
        second.push_back(std::string(k, 'a') + "b");
    }
    writePair(dir, name, first, second);
}

void longLine(const std::string& dir, const std::string& name, size_t bytes)
{
    ProgramLines maker(5, 3000);
    std::string line;
    line.reserve(bytes + 200);
    while (line.size() < bytes)
        line += maker.line() + " ";
    line.resize(bytes);
    writeLines(dir + "/" + name + ".1.txt", {line});
    line.replace(bytes / 2, 7, "CHANGED");
    writeLines(dir + "/" + name + ".2.txt", {line});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s OUTPUT_DIR [CASE...]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const SourceMaker program = [](unsigned seed) {
        return std::make_unique<ProgramLines>(seed, 3000);
    };
    const SourceMaker small = [](unsigned seed) {
        return std::make_unique<ProgramLines>(seed, 30);
    };
    const SourceMaker log = [](unsigned seed) {
        return std::make_unique<LogLines>(seed, int(seed) + 10);
    };
    const SourceMaker sharedPrefix = [](unsigned seed) {
        return std::make_unique<SharedPrefixLines>(seed);
    };
    const SourceMaker words = [](unsigned seed) { return std::make_unique<WordLines>(seed); };
    struct Case
    {
        std::function<void(const std::string& name)> write;
        bool byDefault = true;
    };
    const std::map<std::string, Case> cases = {
        {"similar-100k", {[&](auto& n) { similar(dir, n, 100000, program); }}},
        {"similar-1m", {[&](auto& n) { similar(dir, n, 1000000, program); }}},
        {"unrelated-100k", {[&](auto& n) { unrelated(dir, n, 100000, program); }}},
        {"unrelated-1m", {[&](auto& n) { unrelated(dir, n, 1000000, program); }}},
        {"small-similar-100k", {[&](auto& n) { similar(dir, n, 100000, small); }}},
        {"small-similar-1m", {[&](auto& n) { similar(dir, n, 1000000, small); }}},
        {"small-unrelated-100k", {[&](auto& n) { unrelated(dir, n, 100000, small); }}},
        {"small-unrelated-1m", {[&](auto& n) { unrelated(dir, n, 1000000, small); }}},
        {"log-similar-100k", {[&](auto& n) { similar(dir, n, 100000, log); }}},
        {"log-unrelated-100k", {[&](auto& n) { unrelated(dir, n, 100000, log); }}},
        {"shared-prefix-similar-100k", {[&](auto& n) { similar(dir, n, 100000, sharedPrefix); }}},
        {"shared-prefix-unrelated-100k",
         {[&](auto& n) { unrelated(dir, n, 100000, sharedPrefix); }}},
        {"words-crlf-unrelated-100k", {[&](auto& n) { unrelatedCrLf(dir, n, 100000, words); }}},
        {"prefix-3000", {[&](auto& n) { prefixFamily(dir, n, 3000); }}},
        {"longline-10mb", {[&](auto& n) { longLine(dir, n, 10000000); }}},
        {"oneline-200mb", {[&](auto& n) { longLine(dir, n, 200000000); }, false}},
    };
    std::vector<std::string> wanted(argv + 2, argv + argc);
    if (wanted.empty()) {
        for (const auto& [name, entry] : cases) {
            if (entry.byDefault)
                wanted.push_back(name);
        }
    }
    for (const std::string& name : wanted) {
        const auto found = cases.find(name);
        if (found == cases.end()) {
            std::fprintf(stderr, "Unknown case: %s\n", name.c_str());
            return 2;
        }
        found->second.write(name);
    }
    return 0;
}
