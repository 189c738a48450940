/*
 * Gives the register windows their link calls. ToolRegisterCalls passes every ModbusCalls
 * operation on to the one TheModbusCalls object, so these windows and the ladder poller share a
 * single link and its open-failure flag. It adds only WriteWords, which goes straight to the
 * Modbus register write. ToolLinkParameters builds the parameters from this run's settings and the
 * loaded program's system parameter string.
 */
#include "online/RegisterCalls.h"

#include "model/LadderProgram.h"
#include "online/LinkSettings.h"

namespace vx {
namespace {

class ToolRegisterCalls final : public RegisterCalls {
  public:
    bool Open(const LinkParameters& p) override { return TheModbusCalls().Open(p); }
    // Reports on the same open, because Open above went through the same object.
    bool OpenFailureTold() const override { return TheModbusCalls().OpenFailureTold(); }
    void Close() override { TheModbusCalls().Close(); }
    bool DeviceGone() const override { return TheModbusCalls().DeviceGone(); }
    bool DevicePresent(const LinkParameters& p) const override {
        return TheModbusCalls().DevicePresent(p);
    }
    bool Reopen(const LinkParameters& p) override { return TheModbusCalls().Reopen(p); }
    void ReadBits(int start, int count, int areaCode) override {
        TheModbusCalls().ReadBits(start, count, areaCode);
    }
    void ReadWords(int start, int count, int areaCode) override {
        TheModbusCalls().ReadWords(start, count, areaCode);
    }
    bool RetakeBits(std::uint8_t* destination, int count) override {
        return TheModbusCalls().RetakeBits(destination, count);
    }
    bool RetakeWords(std::uint16_t* destination, int count) override {
        return TheModbusCalls().RetakeWords(destination, count);
    }
    bool WriteWords(const std::uint16_t* source, int address, int count, int areaCode) override {
        return Modbus_Write_W_register(source, address, count, areaCode);
    }
};

}  // namespace

RegisterCalls& TheRegisterCalls() {
    static ToolRegisterCalls calls;
    return calls;
}

LinkParameters ToolLinkParameters() {
    return LinkParametersFor(TheLinkSettings(), TheProgram().sysParamString);
}

}  // namespace vx
