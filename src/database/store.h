#pragma once

#include "database/connection.h"

#include <type_traits>
#include <utility>

// The discipline of every store function, written once:
//   - each call opens its own connection and closes it on every path;
//   - a writer's statements form one transaction, committed once after the last statement;
//   - on any failure a writer rolls back and the same failure passes to the caller.
//
//   Rows get_all() { return store::read([](Connection& c) { return c.select_all("..."); }); }
//   void add(..)  { store::write([&](Connection& c) { c.exec("INSERT ...", {..}); }); }
namespace store {

template <typename Work>
auto read(Work&& work)
{
    Connection c = connection::get_connection();
    return std::forward<Work>(work)(c);
}

template <typename Work>
auto write(Work&& work)
{
    Connection c = connection::get_connection();
    c.begin();
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work, Connection&>>) {
            std::forward<Work>(work)(c);
            c.commit();
        } else {
            auto result = std::forward<Work>(work)(c);
            c.commit();
            return result;
        }
    } catch (...) {
        c.rollback();
        throw;
    }
}

} // namespace store
