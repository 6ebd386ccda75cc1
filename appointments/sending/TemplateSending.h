// Puts the template sender behind the SMS that earlier modules send (the
// patient card's welcome SMS and approval code).  Called once at start-up.
#pragma once

void InstallTemplateSending();
