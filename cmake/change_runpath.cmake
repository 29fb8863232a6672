# Rewrites the RUNPATH of one binary in place: cmake -DFILE=... -DOLD=... -DNEW=... -P change_runpath.cmake
# (see tolvan_runpath in the top CMakeLists.txt).
file(RPATH_CHANGE FILE "${FILE}" OLD_RPATH "${OLD}" NEW_RPATH "${NEW}")
