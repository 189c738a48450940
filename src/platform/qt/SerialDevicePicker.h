// The device behind each serial port, chosen in two boxes of a window.
//
// The port box lists the ports, its first `portCount` entries COM1 upwards,
// each with the device it reaches and what that is ("COM1 — /dev/ttyACM0
// (STM32 Virtual ComPort)"); entries after them (the communication settings'
// "Ethernet") are left alone. The device box, which the user may type a path
// into, lists the machine's serial devices for the port chosen in the port
// box, headed by the entry for the port's default. While the window shows,
// the list is looked at every second, so that an adapter plugged in or
// pulled out appears or goes; a path being typed or an open list is never
// disturbed.
//
// The picker keeps the choices until the window saves them
// (SaveSerialPortSettings); a port the environment variable VXTORVIN_COM<n>
// sets shows that device and cannot be chosen here.
#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "platform/SerialDeviceChoices.h"

class QComboBox;

namespace vx {

class SerialDevicePicker final : public QObject {
    Q_OBJECT
  public:
    // The boxes must outlive the picker (children of the same window).
    SerialDevicePicker(QComboBox* ports, QComboBox* devices, int portCount);

    // The language of the texts it writes, before Start.
    void SetChinese(bool chinese) { chinese_ = chinese; }

    // The window shows: the choices in force, the devices present now, and
    // the look every second from here on.
    void Start();
    // The window hides: no more looks.
    void Stop();
    // Looks at the machine's devices now.
    void Refresh();

    // Takes what the device box holds as the choice of the port in the port
    // box. The problem, when a typed path cannot be kept (the choice stays
    // as it was); empty otherwise.
    std::string TakeDevice();

    // The choice of each port (empty: its default).
    const std::map<int, std::string>& Choices() const { return chosen_; }
    // The port chosen in the port box; -1 when it is none of the ports.
    int Port() const;

  signals:
    // The user picked a device for the port, or typed one and ended with
    // Enter or by leaving the box, and it differs from before.
    void DeviceChosen(int port);
    // A typed path cannot be kept: why.
    void DeviceRefused(const QString& problem);

  private:
    void TakeAndTell();
    void LabelPorts();
    void ListDevices();
    bool Editing() const;
    std::string PathOf(int port) const;

    QComboBox* ports_;
    QComboBox* devices_;
    int portCount_;
    bool chinese_ = true;
    std::vector<SerialDeviceChoice> machine_;
    std::map<int, std::string> chosen_;
    bool listPending_ = false;
    QTimer timer_;
};

}  // namespace vx
