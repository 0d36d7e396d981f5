// The program's wide-character entry point; everything after it is the framework's AfxWinMain.
#include "win_app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int cmdShow)
{
    return AfxWinMain(instance, previous, commandLine, cmdShow);
}
