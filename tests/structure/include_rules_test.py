#!/usr/bin/env python3
"""The include checks catch what they are for, on small trees made for each case."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_rules  # noqa: E402

LINE = ['platform', 'ads', 'state', 'puzzle']


class TreeTest(unittest.TestCase):
    def make_tree(self, files):
        root = tempfile.mkdtemp(prefix='decant_include_rules_')
        self.addCleanup(shutil.rmtree, root)
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as out:
                out.write(text)
        return root


class PlatformHeaders(TreeTest):
    def test_outside_headers(self):
        cases = [
            ('src/platform/window/Window.cpp', '#include <SDL2/SDL.h>\n', False),
            ('tests/platform/input_test.cpp', '#include <SDL2/SDL_events.h>\n', False),
            ('src/puzzle/Tube.cpp', '#include <SDL2/SDL.h>\n', True),
            ('src/state/Store.cpp', '#include <sqlite3.h>\n', True),
            ('src/ads/Fetch.cpp', '  #  include <curl/curl.h>\n', True),
            ('src/app/Draw.cpp', '#include <GLES2/gl2.h>\n', True),
            ('src/app/main_web.cpp', '#include <emscripten/html5.h>\n', True),
            ('src/state/Page.cpp', '#include <emscripten.h>\n', True),
            ('src/platform/web/BrowserPage.cpp', '#include <emscripten.h>\n', False),
            ('tools/levels/Chart.cpp', '#include "SDL.h"\n', True),
            ('tests/state/store_test.cpp', '#include <sqlite3.h>\n', True),
            ('src/puzzle/Tube.cpp', '#include "platform/render/Gl.h"\n#include <string>\n', False),
        ]
        for rel, text, fault in cases:
            with self.subTest(rel=rel, text=text):
                faults = include_rules.platform_headers(self.make_tree({rel: text}))
                self.assertEqual(bool(faults), fault, faults)
                if fault:
                    self.assertIn(rel + ':', faults[0])


class LibraryLine(TreeTest):
    def test_includes_down_the_line_pass(self):
        root = self.make_tree({
            'src/ads/Ads.h': '#include "platform/engine/Component.h"\n',
            'src/state/Data.cpp': '#include "ads/Ads.h"\n#include "state/Data.h"\n',
            'src/puzzle/Board.cpp': '#include "state/Data.h"\n#include "ads/Ads.h"\n',
        })
        self.assertEqual(include_rules.library_line(root, LINE), [])

    def test_cycle_is_named_with_its_files(self):
        root = self.make_tree({
            'src/state/Data.cpp': '#include "puzzle/Board.h"\n',
            'src/puzzle/Board.cpp': '#include "state/Data.h"\n',
        })
        faults = include_rules.library_line(root, LINE)
        self.assertTrue(faults and faults[0].startswith('include cycle: '), faults)
        self.assertIn('puzzle -> state -> puzzle', faults[0])
        self.assertTrue(any('src/state/Data.cpp:1' in f for f in faults), faults)

    def test_include_up_the_line_without_a_cycle(self):
        root = self.make_tree({'src/ads/Ads.cpp': '\n#include "state/Data.h"\n'})
        faults = include_rules.library_line(root, LINE)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn('src/ads/Ads.cpp:2', faults[0])
        self.assertIn('ads is built before state', faults[0])


if __name__ == '__main__':
    unittest.main()
