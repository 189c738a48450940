// The symbols of a linked controller program ("plc.elf"), by name: where the
// tests find a device or a function of the image they run.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace vx::controller {

struct ElfSymbol {
    std::uint32_t address = 0;  // a function's without its Thumb bit
    std::uint32_t size = 0;
    bool function = false;
};

// The symbols of an ELF32 little-endian file, globals and statics (where two
// statics share a name, the global wins, else the first). Empty for a file
// that cannot be read or is no such ELF file.
std::map<std::string, ElfSymbol> ReadElfSymbols(const std::string& path);

}  // namespace vx::controller
