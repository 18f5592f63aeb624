#!/usr/bin/python3
"""End-to-end checks of the kiosk program, driven as assistive technology drives it
(AT-SPI), on a private X display and session bus. Run by tests/e2e/run_e2e.sh."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

KIOSK = sys.argv[1]
failures = []


def check(condition, text):
    if not condition:
        failures.append(text)
        print('FAIL:', text)
    else:
        print('ok:', text)


def app_of(pid, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            try:
                if a is not None and a.get_process_id() == pid and a.get_child_count() > 0:
                    return a
            except Exception:
                pass
        time.sleep(0.2)
    return None


def find(root, pred, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        stack = [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            try:
                if pred(node):
                    return node
                role = node.get_role_name()
                if role in ('table', 'tree table', 'list'):
                    continue
                for i in range(node.get_child_count()):
                    stack.append(node.get_child_at_index(i))
            except Exception:
                continue
        time.sleep(0.2)
    return None


def by_description(name):
    return lambda n: n.get_description() == name


def showing(node):
    return 'showing' in [s.value_nick for s in node.get_state_set().get_states()]


def press(node):
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i) in ('Press', 'press', 'click', 'Toggle'):
            Atspi.Action.do_action(node, i)
            return True
    return False


def main():
    folder = tempfile.mkdtemp(prefix='kiosk-e2e-')
    shutil.copy(KIOSK, folder)
    exe = os.path.join(folder, 'kiosk')
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', KIOSK_NO_START_NOTICE='1')
    first = subprocess.Popen([exe], cwd=folder, env=env)
    try:
        app = app_of(first.pid)
        check(app is not None, 'the kiosk appears on the accessibility bus')
        if app is None:
            return
        # A first start has no game catalogue yet: the operator is told so and confirms.
        box = find(app, lambda n: n.get_role_name() == 'alert')
        notice = find(box, lambda n: 'Не могу открыть файл данных' in (n.get_name() or '')) if box else None
        check(notice is not None, 'a first start says the catalogue cannot be opened')
        ok = find(box, lambda n: n.get_role_name() == 'push button') if box else None
        if ok is not None:
            press(ok)
        # Controls are found by their control names.
        settings = find(app, by_description('ToolBarEx1_Item2_Button'))
        check(settings is not None, 'the settings item of the control panel is found by its name')
        if settings is not None:
            check(bool(settings.get_name()), 'it has a readable accessible name')
            press(settings)
            tabs = find(app, lambda n: n.get_description() == 'PageControl_Nastr' and showing(n))
            check(tabs is not None, 'pressing it shows the settings pages')
            edit = find(app, by_description('Edit_Name_Zavd'))
            check(edit is not None and bool(edit.get_name()), 'an edit without text takes its label as name')

        # A second start says so and ends; the first keeps running.
        second = subprocess.Popen([exe], cwd=folder, env=env)
        app2 = app_of(second.pid)
        box = find(app2, lambda n: n.get_role_name() == 'alert') if app2 else None
        text = find(box, lambda n: 'Программа уже запущена' in (n.get_name() or '')) if box else None
        check(text is not None, 'the second start shows "Программа уже запущена"')
        ok = find(box, lambda n: n.get_role_name() == 'push button') if box else None
        if ok is not None:
            press(ok)
        try:
            code = second.wait(timeout=15)
        except subprocess.TimeoutExpired:
            second.kill()
            code = None
        check(code is not None and code != 0, 'the second start ends after the box')
        check(first.poll() is None, 'the first program keeps running')

        # SIGTERM runs the stop order: the settings file is written.
        first.terminate()
        first.wait(timeout=20)
        check(os.path.exists(os.path.join(folder, 'Posl.v17')), 'SIGTERM saves the settings before the end')

        # SIGTERM while a start-up box is open still ends through the stop order.
        os.remove(os.path.join(folder, 'Posl.v17'))
        third = subprocess.Popen([exe], cwd=folder, env=env)
        app3 = app_of(third.pid)
        check(app3 is not None and find(app3, lambda n: n.get_role_name() == 'alert') is not None,
              'the next start shows its box again')
        third.terminate()
        try:
            third.wait(timeout=20)
        except subprocess.TimeoutExpired:
            third.kill()
        check(os.path.exists(os.path.join(folder, 'Posl.v17')), 'SIGTERM during a start-up box saves the settings')
    finally:
        if first.poll() is None:
            first.kill()
        shutil.rmtree(folder, ignore_errors=True)


main()
sys.exit(1 if failures else 0)
