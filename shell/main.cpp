#include "shell/terminal_session.h"

int main() { return quorbel::run_on_standard_streams(); }
