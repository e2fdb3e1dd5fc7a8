// Writes the benchmark's input pairs (NAME.1.txt, NAME.2.txt) into a folder, always the same
// bytes for the same arguments. Lines end with "\r\n", as the compare expects.
//
//   zorvane_bench_inputs OUTPUT_DIR [CASE...]
//
// Cases: similar-100k, similar-1m (1% of the lines replaced), unrelated-100k, unrelated-1m
// (same vocabulary, other lines), prefix-3000 ("a", "aa", ... against "ab", "aab", ...),
// longline-10mb (one 10 MB line against a copy with one word changed).

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Lines that look like program text: indentation, words from one shared vocabulary, punctuation,
// some empty lines and closing braces; about 52 characters on average.
class LineMaker
{
  public:
    explicit LineMaker(unsigned seed) : m_random(seed)
    {
        std::mt19937 vocabularyRandom(12345);
        for (int i = 0; i < 3000; ++i) {
            std::string word;
            for (int n = 2 + int(vocabularyRandom() % 9); n > 0; --n)
                word += char('a' + vocabularyRandom() % 26);
            m_words.push_back(word);
        }
    }

    std::string line()
    {
        const unsigned kind = m_random() % 100;
        if (kind < 8)
            return {};
        std::string text(4 * (m_random() % 5), ' ');
        if (kind < 12)
            return text + "}";
        static const char* const separators[] = {" ", " ", " ", "(", ", ", " = ", ".", "->"};
        const size_t target = text.size() + 20 + m_random() % 60;
        while (text.size() < target) {
            text += m_words[m_random() % m_words.size()];
            text += separators[m_random() % 8];
        }
        return text + ";";
    }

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
    std::vector<std::string> m_words;
};

void WriteLines(const std::string& path, const Lines& lines)
{
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out << "\r\n";
        out << lines[i];
    }
}

void WritePair(const std::string& dir, const std::string& name, const Lines& first,
               const Lines& second)
{
    WriteLines(dir + "/" + name + ".1.txt", first);
    WriteLines(dir + "/" + name + ".2.txt", second);
}

void Similar(const std::string& dir, const std::string& name, size_t count)
{
    LineMaker maker(1);
    const Lines first = maker.lines(count);
    Lines second = first;
    LineMaker changes(2);
    for (size_t i = 0; i < count / 100; ++i)
        second[changes.pick(unsigned(count))] = changes.line();
    WritePair(dir, name, first, second);
}

void Unrelated(const std::string& dir, const std::string& name, size_t count)
{
    WritePair(dir, name, LineMaker(3).lines(count), LineMaker(4).lines(count));
}

void PrefixFamily(const std::string& dir, const std::string& name, size_t count)
{
    Lines first;
    Lines second;
    for (size_t k = 1; k <= count; ++k) {
        first.push_back(std::string(k, 'a'));
        second.push_back(std::string(k, 'a') + "b");
    }
    WritePair(dir, name, first, second);
}

void LongLine(const std::string& dir, const std::string& name, size_t bytes)
{
    LineMaker maker(5);
    std::string line;
    while (line.size() < bytes)
        line += maker.line() + " ";
    line.resize(bytes);
    std::string changed = line;
    changed.replace(bytes / 2, 7, "CHANGED");
    WritePair(dir, name, {line}, {changed});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s OUTPUT_DIR [CASE...]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::map<std::string, std::function<void()>> cases = {
        {"similar-100k", [&] { Similar(dir, "similar-100k", 100000); }},
        {"similar-1m", [&] { Similar(dir, "similar-1m", 1000000); }},
        {"unrelated-100k", [&] { Unrelated(dir, "unrelated-100k", 100000); }},
        {"unrelated-1m", [&] { Unrelated(dir, "unrelated-1m", 1000000); }},
        {"prefix-3000", [&] { PrefixFamily(dir, "prefix-3000", 3000); }},
        {"longline-10mb", [&] { LongLine(dir, "longline-10mb", 10000000); }},
    };
    std::vector<std::string> wanted(argv + 2, argv + argc);
    if (wanted.empty()) {
        for (const auto& entry : cases)
            wanted.push_back(entry.first);
    }
    for (const std::string& name : wanted) {
        const auto found = cases.find(name);
        if (found == cases.end()) {
            std::fprintf(stderr, "Unknown case: %s\n", name.c_str());
            return 2;
        }
        found->second();
    }
    return 0;
}
