#include "checks/pages/amount_words.hpp"

#include <string_view>

namespace vuro::checks {

namespace {

constexpr std::string_view k_units[] = {
    "",         "ONE",     "TWO",     "THREE",     "FOUR",     "FIVE",     "SIX",
    "SEVEN",    "EIGHT",   "NINE",    "TEN",       "ELEVEN",   "TWELVE",   "THIRTEEN",
    "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN",
};
constexpr std::string_view k_tens[] = {
    "", "TEN", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY",
};

// A word that would start after this column goes to the next line.
constexpr std::size_t k_last_start_column = 56;

// Places words on the three lines; columns count from 1 as on the face.
class WordsWriter {
  public:
    WordsWriter() { m_lines.fill(std::string(k_words_line_width, '*')); }

    void word(std::string_view w) {
        // Lines 1 and 2 may each be left once; the mark after the previous word becomes "*".
        for (std::size_t from = 0; from < 2; ++from)
            if (m_column > k_last_start_column && m_line == from) {
                --m_column;
                put('*');
                m_column = 1;
                m_line = from + 1;
            }
        for (char c : w) {
            put(c);
            ++m_column;
        }
    }
    void blank() { put(' '), ++m_column; }
    void word_and_blank(std::string_view w) {
        word(w);
        blank();
    }
    void hyphen() { put('-'), ++m_column; }

    AmountWords finish() {
        for (std::size_t line = 1; line < 3; ++line)
            if (m_lines[line].find_first_not_of('*') == std::string::npos)
                m_lines[line].assign(k_words_line_width, ' ');
        return m_lines;
    }

  private:
    void put(char c) {
        // No amount of twelve digits reaches past column 64; the guard keeps lines whole.
        if (m_column <= k_words_line_width)
            m_lines[m_line][m_column - 1] = c;
    }

    AmountWords m_lines;
    std::size_t m_line = 0;
    std::size_t m_column = 1;
};

// A two-digit group (1 to 99), followed by its group word when there is one.
void write_pair(WordsWriter& out, unsigned pair, std::string_view group_word) {
    if (pair < 20) {
        out.word_and_blank(k_units[pair]);
    } else {
        out.word(k_tens[pair / 10]);
        if (pair % 10 == 0) {
            out.blank();
        } else {
            out.hyphen();
            out.word_and_blank(k_units[pair % 10]);
        }
    }
    if (!group_word.empty())
        out.word_and_blank(group_word);
}

} // namespace

AmountWords amount_in_words(Money amount) {
    const std::int64_t cents = amount.magnitude().low_order_digits(12).cents();
    // d[1] (billions) .. d[10] (units) of the integer part.
    unsigned d[11] = {};
    std::int64_t whole = cents / 100;
    for (int i = 10; i >= 1; --i, whole /= 10)
        d[i] = static_cast<unsigned>(whole % 10);
    const unsigned millions = d[3] * 10 + d[4];
    const unsigned thousands = d[6] * 10 + d[7];
    const unsigned units = d[9] * 10 + d[10];

    WordsWriter out;
    if (d[1] != 0) {
        out.word_and_blank(k_units[d[1]]);
        out.word_and_blank("BILLION");
    }
    // Each group: its hundreds digit, then its pair; a group of hundreds alone still names
    // its group word.
    struct Group {
        unsigned hundreds;
        unsigned pair;
        std::string_view word;
    };
    for (const Group& g : {Group{d[2], millions, "MILLION"}, Group{d[5], thousands, "THOUSAND"},
                           Group{d[8], units, ""}}) {
        if (g.hundreds != 0) {
            out.word_and_blank(k_units[g.hundreds]);
            out.word_and_blank("HUNDRED");
            if (g.pair == 0 && !g.word.empty())
                out.word_and_blank(g.word);
        }
        if (g.pair != 0)
            write_pair(out, g.pair, g.word);
    }
    if (cents < 100)
        out.word_and_blank("ZERO");
    out.word_and_blank("AND");
    const char fraction[] = {static_cast<char>('0' + cents % 100 / 10),
                             static_cast<char>('0' + cents % 10),
                             '/',
                             '1',
                             '0',
                             '0'};
    out.word_and_blank(std::string_view(fraction, sizeof fraction));
    out.word("DOLLARS");
    return out.finish();
}

} // namespace vuro::checks
