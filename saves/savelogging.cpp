#include "savelogging.h"

Q_LOGGING_CATEGORY(lcSaves, "plaguetrade.saves")
