# The Debian package's layout, as the component "debian", which a plain install leaves out
# (EXCLUDE_FROM_ALL): `cmake --install` and the archives keep the one program folder, the
# package spreads the program over the system's folders below its prefix /usr:
#   lib/workforce/            the program folder (executable, resources/, reports/, translations/)
#   bin/workforce             a link to the executable, so the menu and a terminal find it
#   share/applications/, share/icons/hicolor/   the menu entry and the logo
#   share/man/man1/workforce.1.gz, share/doc/workforce/{copyright,changelog.gz}
# The program folder cannot be written there by a user, so the program keeps its data in the
# user's data folder (~/.local/share/workforce). Included from packaging/CMakeLists.txt.
if(NOT UNIX OR APPLE)
  return()
endif()

set(WORKFORCE_MAINTAINER "Tolvarin <info@${WORKFORCE_WEBSITE_HOST}>"
    CACHE STRING "Maintainer field of the Debian package (name <address>)")
set(debian_folder "${CMAKE_BINARY_DIR}/debian")
set(program_destination lib/workforce)

install(TARGETS workforce RUNTIME DESTINATION ${program_destination}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(DIRECTORY "${WORKFORCE_RESOURCE_DIR}" DESTINATION ${program_destination}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${WORKFORCE_HELP_PDF}" DESTINATION ${program_destination}/reports
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${translation}" DESTINATION ${program_destination}/translations
        COMPONENT debian EXCLUDE_FROM_ALL)

# /usr/bin/workforce, relative so that the package unpacked anywhere still points into itself.
file(MAKE_DIRECTORY "${debian_folder}/bin")
file(CREATE_LINK "../${program_destination}/workforce" "${debian_folder}/bin/workforce" SYMBOLIC)
install(FILES "${debian_folder}/bin/workforce" DESTINATION bin COMPONENT debian EXCLUDE_FROM_ALL)

# The menu entry starts the program through the link on the PATH.
set(WORKFORCE_DESKTOP_EXEC workforce)
configure_file(workforce.desktop.in "${debian_folder}/workforce.desktop" @ONLY)
set(WORKFORCE_DEBIAN_DESKTOP_ENTRY "${debian_folder}/workforce.desktop" PARENT_SCOPE)
install(FILES "${debian_folder}/workforce.desktop" DESTINATION share/applications
        COMPONENT debian EXCLUDE_FROM_ALL)
install(DIRECTORY "${desktop_folder}/icons/" DESTINATION share/icons COMPONENT debian EXCLUDE_FROM_ALL)

# The manual page, the changelog and the copyright file, as Debian's policy asks of every
# package. The changelog's date is the build's (SOURCE_DATE_EPOCH when set, for a build that
# can be repeated bit for bit); gzip -n keeps names and times out of the compressed files.
string(TIMESTAMP WORKFORCE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(debian/changelog.in "${debian_folder}/changelog" @ONLY)
configure_file(workforce.1.in "${debian_folder}/workforce.1" @ONLY)
# The font licence as the copyright file's licence paragraph: each line indented by one space,
# an empty line written as " .".
file(READ "${PROJECT_SOURCE_DIR}/resources/fonts/OFL.txt" ofl)
string(FIND "${ofl}" "\n" first_line_end)  # its copyright line, named above, is left out
math(EXPR first_line_end "${first_line_end} + 1")
string(SUBSTRING "${ofl}" ${first_line_end} -1 ofl)
string(STRIP "${ofl}" ofl)
string(REGEX REPLACE "[ \t]+\n" "\n" ofl "${ofl}")
string(REPLACE "\n" ";" ofl_lines "${ofl}")
set(WORKFORCE_OFL_TEXT "")
foreach(line IN LISTS ofl_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND WORKFORCE_OFL_TEXT " ${line}\n")
endforeach()
string(STRIP "${WORKFORCE_OFL_TEXT}" WORKFORCE_OFL_TEXT)
set(WORKFORCE_OFL_TEXT " ${WORKFORCE_OFL_TEXT}")
configure_file(debian/copyright.in "${debian_folder}/copyright" @ONLY)

find_program(WORKFORCE_GZIP gzip REQUIRED)
set(compressed)
foreach(file changelog workforce.1)
  add_custom_command(
    OUTPUT "${debian_folder}/${file}.gz"
    COMMAND "${WORKFORCE_GZIP}" -9nkf "${debian_folder}/${file}"
    DEPENDS "${debian_folder}/${file}"
    VERBATIM)
  list(APPEND compressed "${debian_folder}/${file}.gz")
endforeach()
add_custom_target(debian_files ALL DEPENDS ${compressed})
install(FILES "${debian_folder}/workforce.1.gz" DESTINATION share/man/man1 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${debian_folder}/changelog.gz" "${debian_folder}/copyright" DESTINATION share/doc/workforce
        COMPONENT debian EXCLUDE_FROM_ALL)

# The control fields. Depends: the libraries the executable links, as dpkg-shlibdeps finds
# them, and what it loads at run time without linking it: Qt's platform plugins (only
# recommended by Qt's own packages) and DejaVu Sans for the help document and PDF output.
set(CPACK_DEBIAN_PACKAGE_NAME workforce)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WORKFORCE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${WORKFORCE_WEBSITE_HOST}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
# A PDF viewer is found through xdg-open; the Persian fonts give PDF text the signs that
# DejaVu Sans lacks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-farsiweb")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Keeps the registers of a construction project's site office (job
positions, personnel, work areas), records each day's attendance with
delay, early leave and overtime, lays out the day's work plan in numbered
crews and writes daily and monthly reports and timesheets, on screen,
printed, as Excel workbooks and as Persian PDF documents. The interface is
Persian and the dates are Jalali. Each user's data is kept in
~/.local/share/workforce.

سامانهٔ حضور و غیاب و گزارش کاری پروژه: ثبت سمت‌ها، پرسنل و ناحیه‌های
کاری؛ حضور و غیاب روزانه با تأخیر، تعجیل و اضافه‌کاری؛ پلن کاری هر روز
در گروه‌های شماره‌دار؛ گزارش‌های روزانه و ماهانه و تایم‌شیت، روی صفحه،
چاپی، در قالب اکسل و PDF فارسی. داده‌های هر کاربر در پوشهٔ
~/.local/share/workforce نگه داشته می‌شود.")
