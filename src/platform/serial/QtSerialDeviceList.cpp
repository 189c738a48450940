/*
 * Copies each port QSerialPortInfo reports into a SerialDevice, with its text fields trimmed, and
 * wraps this list in an OnBoardUartFilter to form the machine's list.
 */
#include "platform/serial/QtSerialDeviceList.h"

#include <QSerialPortInfo>

#include "platform/OnBoardUartFilter.h"

namespace vx {

std::vector<SerialDevice> QtSerialDeviceList::Devices() const {
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        SerialDevice d;
        d.path = port.systemLocation().toStdString();
        d.description = port.description().trimmed().toStdString();
        d.manufacturer = port.manufacturer().trimmed().toStdString();
        d.serialNumber = port.serialNumber().trimmed().toStdString();
        // vendorId and productId keep their defaults when Qt reports no identifier.
        if (port.hasVendorIdentifier()) d.vendorId = port.vendorIdentifier();
        if (port.hasProductIdentifier()) d.productId = port.productIdentifier();
        devices.push_back(std::move(d));
    }
    return devices;
}

std::shared_ptr<const SerialDeviceList> MachineSerialDevices() {
    return std::make_shared<OnBoardUartFilter>(std::make_shared<QtSerialDeviceList>());
}

}  // namespace vx
