// The emulated board runs the controller's scans slowly on a busy machine, so
// its answers may come later than the 250 ms a real controller keeps to. While
// a PatientLink lives, the tool's own Modbus link, opened by the windows under
// test, waits longer for them: a late answer is still an answer, and every
// message and value the test checks stays exact.
#pragma once

#include <chrono>

#include "outside/ModbusLink.h"

namespace vx::test {

inline ModbusLink::Timing PatientTiming() {
    ModbusLink::Timing timing;
    timing.response = std::chrono::seconds(5);
    timing.byte = std::chrono::seconds(1);
    return timing;
}

class PatientLink {
  public:
    PatientLink() { TheModbusLink().SetTiming(PatientTiming()); }
    ~PatientLink() { TheModbusLink().SetTiming(ModbusLink::Timing{}); }
    PatientLink(const PatientLink&) = delete;
    PatientLink& operator=(const PatientLink&) = delete;
};

}  // namespace vx::test
