/*
 * Builds an Error from a message, one function per error code, so that a converter can return a
 * failure in a single expression, which its Result return type then takes in.
 */
#pragma once
// Short constructors for the five kinds of failure.
#include <string>

#include "pagemill/pagemill.h"

namespace pagemill {

inline Error encrypted(std::string message) { return {ErrorCode::encrypted, std::move(message)}; }
inline Error unsupported(std::string message) { return {ErrorCode::unsupported, std::move(message)}; }
inline Error malformed(std::string message) { return {ErrorCode::malformed, std::move(message)}; }
inline Error resource_limit(std::string message) { return {ErrorCode::resourceLimit, std::move(message)}; }
inline Error missing_part(std::string message) { return {ErrorCode::missingPart, std::move(message)}; }

}  // namespace pagemill
