/*
 * Reads and writes the controller's ini file, loading it afresh on every call. Push buttons live
 * in numbered [FlashN] sections. Each has a File entry that holds the flash file's link-resolved
 * identity, and lookups scan every section for a matching File. SetPushButtons either erases that
 * section or creates the next free FlashN before writing the X names.
 */
#include "controller/ControllerSettings.h"

#include <optional>
#include <sstream>

#include "controller/FlashStore.h"
#include "model/MyPublic.h"
#include "platform/IniFile.h"
#include "platform/SystemFolders.h"

namespace vx::controller {
namespace {

constexpr const char* kWindow = "Window";
constexpr const char* kFlashPrefix = "Flash";  // [Flash1], [Flash2] ...: one a flash file
// ParsePoints and PointNames drop any point outside 0 to kMostPoints - 1.
constexpr int kMostPoints = 256;               // X0-X377

// The flash file a name leads to; the name itself for a loop of links.
std::string FlashIdentity(const std::string& flash) {
    const std::string target = FollowLinks(flash);
    return target.empty() ? flash : target;
}

bool IsFlashSection(const std::string& name) {
    // Something must follow the prefix: a section named exactly "Flash" is not taken, while
    // "Flash1" is.
    return name.size() > std::char_traits<char>::length(kFlashPrefix) &&
           name.compare(0, std::char_traits<char>::length(kFlashPrefix), kFlashPrefix) == 0;
}

// The section that keeps the flash file's inputs, if any.
std::optional<std::string> FlashSection(const IniFile& ini, const std::string& identity) {
    for (const std::string& section : ini.Sections()) {
        // The first matching section wins, and any later duplicate is ignored.
        if (IsFlashSection(section) && ini.ReadString(section, "File", "") == identity)
            return section;
    }
    return std::nullopt;
}

// "X0 X5 X17": the points whose X names are inputs.
std::set<int> ParsePoints(const std::string& text) {
    std::set<int> points;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        // Takes only X or x followed by one to three digits, so "X377" is the longest accepted
        // word.
        if (word.size() < 2 || word.size() > 4 || (word[0] != 'X' && word[0] != 'x')) continue;
        int point = 0;
        bool octal = true;
        for (std::size_t i = 1; i < word.size(); ++i) {
            octal = octal && word[i] >= '0' && word[i] <= '7';
            // Keeps accumulating past a non-octal digit, and the octal flag rejects the word
            // afterwards. For example, "X17" gives 1*8+7 = 15, and "X18" is dropped.
            point = point * 8 + (word[i] - '0');
        }
        if (octal && point < kMostPoints) points.insert(point);
    }
    return points;
}

std::string PointNames(const std::set<int>& points) {
    std::string text;
    for (int point : points) {
        // Out-of-range points are skipped, so a set holding only such points yields empty text and
        // forgets the flash file.
        if (point < 0 || point >= kMostPoints) continue;
        if (!text.empty()) text += ' ';
        text += "X" + std::to_string(IntToOctalDigits(point));
    }
    return text;
}

}  // namespace

std::string ControllerSettings::DefaultPath() {
    return JoinPath(WindowsDirectory(), "vxController.ini");
}

bool ControllerSettings::StayOnTop() const {
    return IniFile::Load(path_).ReadBool(kWindow, "StayOnTop", false);
}

IoResult ControllerSettings::SetStayOnTop(bool on) const {
    IniFile ini = IniFile::Load(path_);
    // If the write fails, the function returns without saving, and the file on disk stays as it
    // was.
    if (IoResult written = ini.WriteBool(kWindow, "StayOnTop", on); !written) return written;
    return ini.Save();
}

std::set<int> ControllerSettings::PushButtons(const std::string& flash) const {
    const IniFile ini = IniFile::Load(path_);
    const auto section = FlashSection(ini, FlashIdentity(flash));
    return section ? ParsePoints(ini.ReadString(*section, "PushButtons", "")) : std::set<int>{};
}

IoResult ControllerSettings::SetPushButtons(const std::string& flash,
                                            const std::set<int>& points) const {
    IniFile ini = IniFile::Load(path_);
    const std::string identity = FlashIdentity(flash);
    std::optional<std::string> section = FlashSection(ini, identity);
    const std::string names = PointNames(points);
    if (names.empty()) {
        // With no section and nothing to store, the file is not touched at all.
        if (!section) return {};
        ini.EraseSection(*section);
        return ini.Save();
    }
    if (!section) {
        // Takes the lowest unused number. With Flash1 and Flash3 present, the new section is
        // Flash2.
        int n = 1;
        while (ini.SectionExists(kFlashPrefix + std::to_string(n)))
            ++n;
        section = kFlashPrefix + std::to_string(n);
        // The File key ties the new section to the identity, so FlashSection finds it on later
        // calls.
        if (IoResult written = ini.WriteString(*section, "File", identity); !written)
            return written;
    }
    if (IoResult written = ini.WriteString(*section, "PushButtons", names); !written)
        return written;
    return ini.Save();
}

}  // namespace vx::controller
