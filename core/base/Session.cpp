/*
 * Defines the single TSession object that every reference name in Session.h is bound to.
 */
#include "Session.h"

TSession Session;
