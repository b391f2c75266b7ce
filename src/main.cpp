/*
 * Hands control to the application and returns zero after app_main.
 */
#include "lib/run_app.h"

int main(int, char**) {
    korvel::app_main();
    return 0;
}
