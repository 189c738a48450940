/*
 * Reads a whole file into memory and walks its ELF32 section headers for symbol tables, keeping
 * each defined untyped, data or function symbol by name. Le16 and Le32 read fields at fixed
 * offsets, and each offset taken from the file is checked against its length before the fields it
 * leads to are read.
 */
#include "controller/ElfSymbols.h"

#include <fstream>
#include <iterator>

namespace vx::controller {
namespace {

std::uint16_t Le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      static_cast<std::uint8_t>(b[at + 1]) << 8);
}

std::uint32_t Le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(Le16(b, at)) | static_cast<std::uint32_t>(Le16(b, at + 2))
                                                         << 16;
}

}  // namespace

std::map<std::string, ElfSymbol> ReadElfSymbols(const std::string& path) {
    std::map<std::string, ElfSymbol> symbols;
    std::ifstream in(path, std::ios::binary);
    const std::string b(std::istreambuf_iterator<char>(in), {});
    // ELF32, little endian.
    if (b.size() < 52 ||
        b.compare(0, 4,
                  "\x7f"
                  "ELF") != 0 ||
        b[4] != 1 || b[5] != 1)
        return symbols;
    // e_shoff, where the section headers start; 46 and 48 hold each header's size and their count,
    // and a header under 40 bytes cannot hold the fields read below.
    const std::uint32_t sectionTable = Le32(b, 32);
    const std::uint16_t entrySize = Le16(b, 46), sections = Le16(b, 48);
    if (entrySize < 40 || sectionTable + std::uint64_t{entrySize} * sections > b.size())
        return symbols;
    std::map<std::string, bool> global;
    for (std::uint16_t i = 0; i < sections; ++i) {
        const std::size_t h = sectionTable + std::size_t{entrySize} * i;
        if (Le32(b, h + 4) != 2) continue;  // SHT_SYMTAB
        // sh_link of a symbol table names its string table, whose offset and size come from that
        // section's own header.
        const std::uint32_t offset = Le32(b, h + 16), size = Le32(b, h + 20);
        const std::uint32_t link = Le32(b, h + 24);
        if (link >= sections || offset + std::uint64_t{size} > b.size()) continue;
        const std::size_t s = sectionTable + std::size_t{entrySize} * link;
        const std::uint32_t names = Le32(b, s + 16), namesSize = Le32(b, s + 20);
        if (names + std::uint64_t{namesSize} > b.size()) continue;
        // Each ELF32 symbol entry is 16 bytes, with the section index at 14, where 0 means
        // undefined.
        for (std::uint32_t e = offset; e + 16 <= offset + size; e += 16) {
            const std::uint32_t name = Le32(b, e);
            const auto info = static_cast<std::uint8_t>(b[e + 12]);
            // Info 0x12, for example, gives type 2 (function) and binding 1 (global).
            const int type = info & 15, bind = info >> 4;
            if (name == 0 || name >= namesSize || Le16(b, e + 14) == 0) continue;  // undefined
            if (type != 0 && type != 1 && type != 2) continue;  // NOTYPE, OBJECT, FUNC only
            const std::size_t end = b.find('\0', names + name);
            if (end == std::string::npos) continue;
            const std::string text = b.substr(names + name, end - names - name);
            const bool isGlobal = bind != 0;
            auto found = symbols.find(text);
            // A name seen before is replaced only when the stored one was local and this one is
            // global; otherwise the first stays.
            if (found != symbols.end() && (global[text] || !isGlobal)) continue;
            ElfSymbol symbol;
            symbol.function = type == 2;
            // Thumb code sets bit 0 of a function's value: 0x08000141 is stored as 0x08000140.
            symbol.address = Le32(b, e + 4) & (symbol.function ? ~1u : ~0u);
            symbol.size = Le32(b, e + 8);
            symbols[text] = symbol;
            global[text] = isGlobal;
        }
    }
    return symbols;
}

}  // namespace vx::controller
