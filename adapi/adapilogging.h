#pragma once

#include <QLoggingCategory>

// Diagnostics of the ad library ("adapi"); the host decides what is shown.
Q_DECLARE_LOGGING_CATEGORY(lcAdApi)
