# CMake generated Testfile for 
# Source directory: /work/main/tests/d3d9
# Build directory: /work/main/tests/d3d9
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/tests/d3d9/d3d9_tests[1]_include.cmake")
include("/work/main/tests/d3d9/d3d9_pixel_tests[1]_include.cmake")
