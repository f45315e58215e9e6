#include "deviceinfo.h"

namespace AdAPI {

DeviceInfo::~DeviceInfo() = default;

} // namespace AdAPI
