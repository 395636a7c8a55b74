#pragma once

#include "database/connection.h"

#include <type_traits>
#include <utility>

// The discipline of every store function, written once:
//   - each call opens its own connection and closes it on every path;
//   - a reader's queries run in one read transaction, so they all see one state of the
//     database even while another program writes;
//   - a writer's statements form one transaction, begun with the write lock (waiting for it
//     while another program writes) and committed once after the last statement;
//   - on any failure the transaction rolls back and the same failure passes to the caller.
//
//   Rows get_all() { return store::read([](Connection& c) { return c.select_all("..."); }); }
//   void add(..)  { store::write([&](Connection& c) { c.exec("INSERT ...", {..}); }); }
namespace store {

namespace detail {

// Runs the work inside the transaction that the connection has begun: commits after it,
// rolls back and rethrows on any failure.
template <typename Work>
auto in_transaction(Connection& c, Work&& work)
{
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

}  // namespace detail

template <typename Work>
auto read(Work&& work)
{
    Connection c = connection::get_connection();
    c.begin_read();
    return detail::in_transaction(c, std::forward<Work>(work));
}

template <typename Work>
auto write(Work&& work)
{
    Connection c = connection::get_connection();
    c.begin();
    return detail::in_transaction(c, std::forward<Work>(work));
}

}  // namespace store
