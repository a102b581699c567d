// Every per-adventure section of the game configuration, for the root record to hold by value.
#pragma once
#include "content/schema/adventure_court.h"
#include "content/schema/adventure_dashboards.h"
#include "content/schema/adventure_ledger.h"
#include "content/schema/adventure_ship.h"
#include "content/schema/adventure_tables.h"
#include "content/schema/adventure_tending.h"
#include "content/schema/adventure_writs.h"
