/*
 * Parses and answers the headless command lines. ReadCommandLine takes one line of raw bytes.
 * HeadlessAnswer splits it into words, picks the command by its first word and the number of
 * words, parses a device with ParseDevice and passes the request to the ControllerCommands given,
 * turning error text into an "error: " line. Echo makes the user's text printable for those
 * answers.
 */
#include "controller/HeadlessCommands.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <vector>

namespace vx::controller {
namespace {

std::string Error(const std::string& why) {
    return "error: " + why;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

struct Device {
    BoardDevice kind = BoardDevice::X;
    int index = 0;
    std::string name;  // as it is answered: "X17", "D5"
};

// "X17", "y0", "D5": the letter and its number, X and Y in octal digits.
std::optional<Device> ParseDevice(const std::string& text, std::string& why) {
    if (text.size() < 2) {
        why = "no device in \"" + Echo(text) + "\"";
        return std::nullopt;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    static const std::string letters = "XYMSTCD";
    // The letter's position in letters is cast to BoardDevice below, so X, Y, M, S, T, C, D must
    // match that enum's first values in order.
    const std::size_t kind = letters.find(letter);
    if (kind == std::string::npos) {
        why = "no device " + Echo(text) + " (X, Y, M, S, T, C or D)";
        return std::nullopt;
    }
    const std::string digits = text.substr(1);
    const bool octal = letter == 'X' || letter == 'Y';
    // At most five digits keep stoi from overflowing, and a size of at least 2 ensures one digit.
    // "X17" passes; "X18" is refused for its 8.
    if (digits.size() > 5 ||
        digits.find_first_not_of(octal ? "01234567" : "0123456789") != std::string::npos) {
        why = std::string(1, letter) + " takes " + (octal ? "octal" : "decimal") +
              " numbers: " + Echo(text);
        return std::nullopt;
    }
    Device d;
    d.kind = static_cast<BoardDevice>(kind);
    d.index = std::stoi(digits);
    // The name is rebuilt from the number, which drops leading zeros: "x007" is answered as "X7".
    d.name = std::string(1, letter) + std::to_string(d.index);
    return d;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

}  // namespace

std::string Echo(const std::string& text, std::size_t limit) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The check comes before each character, so text of exactly `limit` characters comes back
        // whole. A control byte counts as one character though it is shown as four.
        if (shown == limit) return out + "...";
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsControl(c)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
        ++shown;
    }
    return out;
}

bool ReadCommandLine(std::istream& in, std::string& line, std::size_t keep) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        // Bytes come straight from the stream buffer, so bytes past `keep` are still consumed up
        // to the line feed, just not stored.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        if (line.size() < keep) line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A last line with no line feed still counts; false only when the input ended before any byte.
    return any;
}

std::string HeadlessAnswer(const std::string& line, ControllerCommands& controller) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return Error("no command");
    const std::string& command = words[0];
    // One-word forms only: "state x" falls through and is answered as an unknown command.
    if (words.size() == 1) {
        if (command == "state") return StatusLine(controller.Status());
        if (command == "stop" || command == "run")
            return StatusLine(controller.SetRunSwitch(command == "run"));
        if (command == "scan") {
            const auto error = controller.Step();
            return error ? Error(*error) : "scan";
        }
    }
    if (command == "get") {
        if (words.size() != 2) return Error("get takes one device: get Y1");
        std::string why;
        const auto device = ParseDevice(words[1], why);
        if (!device) return Error(why);
        if (device->kind == BoardDevice::Display) return Error("no device " + words[1]);
        int value = 0;
        const auto error = controller.Read(device->kind, device->index, value);
        if (error) return Error(device->name + ": " + *error);
        return device->name + " " + std::to_string(value);
    }
    // Only X devices can be set, and the value must be exactly "0" or "1". The answer uses the
    // rebuilt name, so "x07 1" is answered "X7 1".
    if (command.size() >= 2 && (command[0] == 'X' || command[0] == 'x')) {
        std::string why;
        const auto device = ParseDevice(command, why);
        if (!device) return Error(why);
        if (words.size() != 2 || (words[1] != "0" && words[1] != "1"))
            return Error("an input takes 1 or 0: " + device->name + " 1");
        const bool on = words[1] == "1";
        const auto error = controller.SetInput(device->index, on);
        if (error) return Error(*error);
        return device->name + " " + words[1];
    }
    return Error("unknown command \"" + Echo(line) +
                 "\" (X<n> 1|0, get <device>, state, stop, run, scan)");
}

}  // namespace vx::controller
