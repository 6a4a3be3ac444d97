#pragma once
// Makes the scripting start-up open the widget side's blocks (the GUI container and the
// script-built menus, tool bars and actions) at their places in the container order.
void installWidgetBindings();
