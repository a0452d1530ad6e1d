# The build worker: packets from schedule rows, the build of one packet over
# real Git and the devenv stand-in, and the command-text parse.
target_sources(siltra_engine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/build_packets.cpp)
