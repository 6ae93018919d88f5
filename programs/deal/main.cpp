// SPDX-License-Identifier: MIT
#include "DealPrinter.h"

#include <iostream>
#include <vector>

// Turns the arguments into a request and prints its board, exiting with 2 for bad arguments and 1
// when the output cannot be written.
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto request = tarvel::ParseDealArguments(arguments);
    if (!request) {
        std::cerr << tarvel::kDealUsage;
        return 2;
    }
    std::cout << tarvel::FormatBoard(tarvel::DealFor(*request));
    return std::cout.flush() ? 0 : 1;
}
