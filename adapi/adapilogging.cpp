/*
 * Defines the ad library's logging category under the name "adapi".
 */
#include "adapilogging.h"

Q_LOGGING_CATEGORY(lcAdApi, "adapi")
