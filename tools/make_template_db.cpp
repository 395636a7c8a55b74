// Builds the template database that the program copies on its first run:
// runs schema.sql on a new SQLite file. The file is written under a temporary name
// and renamed at the end, so an interrupted build never leaves a half-made template.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s schema.sql attendance.db\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream schema;
    schema << in.rdbuf();

    const std::string target = argv[2];
    const std::string partial = target + ".partial";
    std::remove(partial.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s: %s\n", partial.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    char* error = nullptr;
    // Write-ahead logging is kept in the file, so a copy never has to switch to it while two
    // programs open it at once (that switch needs the file to itself).
    const std::string script = "BEGIN;\n" + schema.str() + "\nCOMMIT;\nPRAGMA journal_mode=WAL;";
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "schema failed: %s\n", error ? error : "unknown error");
        sqlite3_free(error);
        sqlite3_close(db);
        std::remove(partial.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        std::perror("rename");
        return 1;
    }
    return 0;
}
