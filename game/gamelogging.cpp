/*
 * Defines the logging category lcGame under the name plaguetrade.game.
 */
#include "gamelogging.h"

Q_LOGGING_CATEGORY(lcGame, "plaguetrade.game")
