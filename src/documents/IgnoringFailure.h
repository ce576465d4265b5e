#pragma once

#include <exception>

// Runs one step of a command that carries on when a step fails: the failure
// is dropped without a word and the command goes on with its next step.
template <typename Step>
void IgnoringFailure(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {}
}
