/* The comment area of the hotspot and note pages: the list the screen hands
 * over page by page, paging, a new comment with a star rating, and a
 * supplement. Member-written texts are always inserted as text. */
'use strict';

var comments = (function () {
  var page = 0;        // the comment page shown last
  var level = 0;       // stars chosen for a new comment
  var pending = false; // a further page has been asked for

  function authorOf(entry) {
    if (entry.shotName) return entry.shotName;
    if (entry.memberName) return entry.memberName;
    var mobile = entry.memberMobile ? String(entry.memberMobile) : '';
    return mobile.substring(0, 7) + '****';
  }

  function stars(count) {
    var n = Math.max(0, Math.min(5, parseInt(count, 10) || 0));
    return '★★★★★'.substring(0, n) + '☆☆☆☆☆'.substring(0, 5 - n);
  }

  function avatar(path) {
    var img = document.createElement('img');
    img.className = 'cm_avatar';
    img.alt = '';
    if (path) {
      img.setAttribute('data-src', path);
      img.src = path;
    }
    img.addEventListener('error', function () {
      img.classList.add('cm_avatar_none');
    });
    img.addEventListener('load', function () {
      img.classList.remove('cm_avatar_none');
    });
    if (!path) img.classList.add('cm_avatar_none');
    return img;
  }

  function row(entry) {
    var li = document.createElement('li');
    li.className = 'cm_item';
    li.appendChild(avatar(entry.memberThumbImg));
    var body = document.createElement('div');
    body.className = 'cm_body';
    var head = document.createElement('div');
    head.className = 'cm_head';
    var name = document.createElement('span');
    name.className = 'cm_name';
    wandora.setText(name, authorOf(entry));
    head.appendChild(name);
    if (entry.evaLevel !== undefined && entry.evaLevel !== null && entry.evaLevel !== '') {
      var rating = document.createElement('span');
      rating.className = 'cm_stars';
      rating.textContent = stars(entry.evaLevel);
      head.appendChild(rating);
    }
    var time = document.createElement('span');
    time.className = 'cm_time';
    wandora.setText(time, entry.createDateStr);
    head.appendChild(time);
    var text = document.createElement('p');
    text.className = 'cm_content';
    wandora.setText(text, entry.content);
    body.appendChild(head);
    body.appendChild(text);
    li.appendChild(body);
    return li;
  }

  function updateTitle() {
    var count = $id('cm_list') ? $id('cm_list').children.length : 0;
    wandora.setText($id('cm_title'), count ? '最新评论' : '暂无评论');
  }

  // A page of comments: page 0 replaces the list, further pages are added.
  function showList(text) {
    var list = $id('cm_list');
    if (!list) return;
    var answer = wandora.parse(text);
    var listed = answer !== null && typeof answer === 'object' && Array.isArray(answer.list);
    if (!listed && pending) {
      // The further page did not come: "more" stays and asks for it again.
      page -= 1;
      pending = false;
      wandora.show($id('cm_more'), true);
      return;
    }
    var entries = listed ? answer.list : [];
    if (!pending) page = 0;
    if (page === 0) list.textContent = '';
    entries.forEach(function (entry) {
      if (entry && typeof entry === 'object') list.appendChild(row(entry));
    });
    pending = false;
    wandora.show($id('cm_more'), entries.length > 0);
    updateTitle();
  }

  function clearList() {
    page = 0;
    pending = false;
    if ($id('cm_list')) $id('cm_list').textContent = '';
    if ($id('cm_text')) $id('cm_text').value = '';
    setLevel(0);
    wandora.show($id('cm_more'), false);
    updateTitle();
  }

  function message(text) {
    var box = $id('cm_msg');
    if (!box) return;
    wandora.setText(box, text);
    wandora.show(box, true);
  }

  function more() {
    // One page at a time: a second tap before the page has come would ask
    // for the one after it, and the screen keeps only the newest answer.
    if (pending) return;
    page += 1;
    pending = true;
    wandora.command('getMore', { ps: page });
  }

  function setLevel(n) {
    level = n;
    var buttons = document.querySelectorAll('#cm_stars .star');
    Array.prototype.forEach.call(buttons, function (button, i) {
      button.classList.toggle('on', i < n);
      button.textContent = i < n ? '★' : '☆';
    });
  }

  function initStars() {
    var holder = $id('cm_stars');
    if (!holder) return;
    holder.textContent = '';
    for (var i = 1; i <= 5; i++) {
      var star = document.createElement('button');
      star.type = 'button';
      star.className = 'star';
      star.setAttribute('data-level', String(i));
      star.addEventListener('click', (function (n) {
        return function () {
          setLevel(n);
        };
      })(i));
      holder.appendChild(star);
    }
    setLevel(level);
  }

  function submit() {
    var content = $id('cm_text') ? $id('cm_text').value.trim() : '';
    if (!content) {
      message('请输入内容');
      return;
    }
    wandora.show($id('cm_msg'), false);
    wandora.command('addComment', { content: content, level: level });
  }

  function submitAdditional() {
    var content = $id('add_text') ? $id('add_text').value.trim() : '';
    if (!content) {
      message('请输入内容');
      return;
    }
    // The text stays: the member may have to log in first, or the server may
    // refuse it, and it is sent again as it stands.
    wandora.command('additional', { content: content });
  }

  function replaceImages() {
    var images = document.querySelectorAll('#cm_list img.cm_avatar[data-src]');
    var stamp = Date.now();
    Array.prototype.forEach.call(images, function (img) {
      img.src = img.getAttribute('data-src') + '?r=' + stamp;
    });
  }

  function wire() {
    initStars();
    if ($id('cm_more')) $id('cm_more').addEventListener('click', more);
    if ($id('cm_send')) $id('cm_send').addEventListener('click', submit);
    if ($id('add_send')) $id('add_send').addEventListener('click', submitAdditional);
    updateTitle();
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wire);
  else wire();

  return {
    showList: showList,
    clearList: clearList,
    message: message,
    replaceImages: replaceImages,
    initStars: initStars,
    setLevel: setLevel,
  };
})();

// Entry points the screens call.
function getCMList(text) {
  comments.showList(text);
}
function clearCMList() {
  comments.clearList();
}
function showMsg(text) {
  comments.message(text);
}
function replaceImg() {
  comments.replaceImages();
}
function hiddenCommentArea() {
  wandora.show($id('comment_area'), false);
}
