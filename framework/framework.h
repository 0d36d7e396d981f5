// Everything the application code takes from the framework layer.
#pragma once

#include "sockets.h"  // winsock2.h must come before windows.h

#include "cmd_target.h"
#include "control_container.h"
#include "controls.h"
#include "conversion.h"
#include "data_exchange.h"
#include "dialog.h"
#include "menu.h"
#include "message_box.h"
#include "message_map.h"
#include "module_state.h"
#include "paint_dc.h"
#include "runtime_class.h"
#include "shell_manager.h"
#include "text.h"
#include "visual_manager.h"
#include "win_app.h"
#include "wnd.h"

#include <commctrl.h>
