// The one error of hostdata: bad input or a file that cannot be read or written, with the
// input line and the field it concerns where there is one.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vuro::hostdata {

class Error : public std::runtime_error {
  public:
    explicit Error(std::string message, std::string field = {}, std::size_t line = 0)
        : std::runtime_error(format(message, field, line)), m_message(std::move(message)),
          m_field(std::move(field)), m_line(line) {}

    // The same error placed on an input line.
    Error at_line(std::size_t line) const { return Error(m_message, m_field, line); }

    const std::string& message() const { return m_message; }
    const std::string& field() const { return m_field; } // empty when no field is concerned
    std::size_t line() const { return m_line; }          // 0 when no line is concerned

  private:
    static std::string format(const std::string& message, const std::string& field,
                              std::size_t line) {
        std::string text;
        if (line != 0)
            text = "line " + std::to_string(line);
        if (!field.empty())
            text += (text.empty() ? "field " : ", field ") + field;
        return text.empty() ? message : text + ": " + message;
    }

    std::string m_message;
    std::string m_field;
    std::size_t m_line;
};

} // namespace vuro::hostdata
